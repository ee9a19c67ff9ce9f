/*
 * Builds a screen that holds one browser view. loadView puts the browser into the interface's
 * "webView" outlet, viewDidLoad loads the address given by setUrl, and load results are only
 * logged. setUrl must come before the view loads, because the address is read only there.
 */
#include "common/ui/WebPageViewController.h"

#include "platform/views/BrowserView.h"
#include "platform/navigation/NavigationBarInsets.h"
#include "platform/core/SystemLog.h"

#include <QLayout>
#include <QUrl>
#include <QVBoxLayout>

WebPageViewController::WebPageViewController() = default;

WebPageViewController::~WebPageViewController()
{
    // The browser reports to this screen; stop it before the screen's members go.
    if (m_webView)
        m_webView->disconnect(this);
}

BrowserView *WebPageViewController::webView() const
{
    return m_webView;
}

void WebPageViewController::setUrl(const QString &url)
{
    m_url = url;
}

void WebPageViewController::loadView()
{
    QWidget *root = loadInterface(QStringLiteral("WebPageViewController"));
    // Without that outlet the browser fills the root view.
    QWidget *holder = outlet<QWidget>(QStringLiteral("webView"));
    if (!holder)
        holder = root;
    auto *layout = new QVBoxLayout(holder);
    // Zero margins so the browser fills its holder; viewWillAppear later sets the top margin of
    // the root's layout to clear the navigation bar.
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new BrowserView(holder);
    m_webView->setObjectName(QStringLiteral("browser"));
    layout->addWidget(m_webView);
    // Connected with this screen as context, so the handlers go when the screen does.
    connect(m_webView, &BrowserView::loadFinished, this, [this] { webViewDidFinishLoad(m_webView); });
    connect(m_webView, &BrowserView::loadFailed, this,
            [this](const QString &description) { didFailLoadWithError(m_webView, description); });
}

void WebPageViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    const QUrl address(m_url, QUrl::StrictMode);
    // An empty or unparsable address loads nothing and leaves the browser blank.
    if (m_url.isEmpty() || !address.isValid())
        return;
    m_webView->load(address);
}

void WebPageViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // A translucent bar lies over the top of the view; keep the page below it.
    if (QLayout *layout = view()->layout())
        layout->setContentsMargins(0, translucentNavigationBarHeight(this), 0, 0);
}

void WebPageViewController::webViewDidFinishLoad(BrowserView *)
{
    SystemLog::write(QStringLiteral("finish"));
}

void WebPageViewController::didFailLoadWithError(BrowserView *, const QString &errorDescription)
{
    SystemLog::write(errorDescription);
}
