/*
 * Hosts a browser view inside a screen. loadView builds the view from its interface file and puts
 * the browser in the "webView" holder. viewDidLoad then loads the address given with setUrl, so
 * setUrl must come first to take effect. viewWillAppear keeps the page clear of a translucent bar.
 * Load results reach the two delegate operations through loadingChanged, and those only write to
 * the log.
 */
#include "WebPageViewController.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Resources.h"
#include "platform/SystemLog.h"

#include <QLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// The engine's sandbox cannot run as root; it must be switched off before the engine starts.
void prepareBrowserEngine()
{
    // Runs once per process, on the first call, which comes from the first screen to load its
    // view.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Set only when running as root and the variable is not already set, so an existing value is
    // left as it is.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}

WebPageViewController::WebPageViewController() = default;

WebPageViewController::~WebPageViewController()
{
    // The page reports to this screen; stop it before the screen's members go.
    if (m_webView)
        m_webView->page()->disconnect(this);
}

QWebEngineView *WebPageViewController::webView() const
{
    return m_webView;
}

void WebPageViewController::setUrl(const QString &url)
{
    m_url = url;
}

void WebPageViewController::loadView()
{
    QWidget *root = Resources::loadInterface(QStringLiteral("WebPageViewController"), nullptr);
    // Without an interface file the view is a bare widget that the browser fills.
    if (!root)
        root = new QWidget;
    setView(root);

    // Called before the first QWebEngineView is made, since the variable must be set before the
    // engine starts.
    prepareBrowserEngine();
    QWidget *holder = root->findChild<QWidget *>(QStringLiteral("webView"));
    // If the interface has no "webView" child, the root itself holds the browser.
    if (!holder)
        holder = root;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new QWebEngineView(holder);
    m_webView->setObjectName(QStringLiteral("browser"));
    layout->addWidget(m_webView);
    // Connected with this as the context, so the lambda stops being called once the screen is
    // destroyed.
    connect(m_webView->page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); });
}

void WebPageViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    // StrictMode makes malformed text invalid rather than repaired. An empty or invalid address
    // loads nothing and logs nothing.
    const QUrl address(m_url, QUrl::StrictMode);
    if (m_url.isEmpty() || !address.isValid())
        return;
    // Relies on loadView having created the browser.
    m_webView->load(address);
}

void WebPageViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // A translucent bar lies over the top of the view; keep the page below it.
    NavigationController *navigation = navigationController();
    // With no navigation controller the top margin is 0.
    const bool underBar = navigation && navigation->navigationBar()->isTranslucent();
    // This is the root's layout. When the browser sits in the root, it is the layout made in
    // loadView.
    if (QLayout *layout = view()->layout())
        layout->setContentsMargins(0, underBar ? NavigationBar::Height : 0, 0, 0);
}

void WebPageViewController::loadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        webViewDidFinishLoad(m_webView);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // An empty error text is replaced by the code, for example "Error 7".
        didFailLoadWithError(m_webView, info.errorString().isEmpty()
                                            ? QStringLiteral("Error %1").arg(info.errorCode())
                                            : info.errorString());
        break;
    // Started and any other statuses are ignored.
    default:
        break;
    }
}

void WebPageViewController::webViewDidFinishLoad(QWebEngineView *)
{
    SystemLog::write(QStringLiteral("finish"));
}

void WebPageViewController::didFailLoadWithError(QWebEngineView *, const QString &errorDescription)
{
    SystemLog::write(errorDescription);
}
