#include "browser/WebEngineBrowserPage.h"

#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

QVBoxLayout *fillingLayout(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// An X window keeps no background of its own: until its first frame is drawn it shows whatever
// the screen held there, carried along when it moves. The surface's first frame waits for the
// engine to start, so the display server fills the window with the page's white as it maps it.
void fillWithWhiteOnDisplay(WId window)
{
    // Other platforms (offscreen among them) may answer as X11 without a window on a display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // White in every true-colour visual, with or without an alpha channel.
    const uint32_t white = 0xffffffff;
    xcb_change_window_attributes(x11->connection(), xcb_window_t(window), XCB_CW_BACK_PIXEL, &white);
}

}

WebEngineBrowserPage::WebEngineBrowserPage(QWidget *parent, Reports reports)
    : m_reports(std::move(reports))
    , m_holder(new QWidget(parent))
    , m_surface(std::make_unique<QWidget>())
    , m_view(new QWebEngineView(m_surface.get()))
{
    m_holder->setObjectName(QStringLiteral("browserHolder"));
    fillingLayout(m_holder);
    m_surface->setObjectName(QStringLiteral("browserSurface"));
    fillingLayout(m_surface.get())->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("browserPage"));
    // Nothing shows a page's icon; fetching one would ask the service for an address it never serves.
    m_view->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    m_view->settings()->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    m_loading = QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, m_view,
                                 [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); });
}

// A closing view may still report its load stopping; nobody hears it any more. The surface goes
// before its container, which would otherwise delete the surface's native window under it.
WebEngineBrowserPage::~WebEngineBrowserPage()
{
    QObject::disconnect(m_loading);
    m_surface.reset();
    delete m_holder;
}

QWidget *WebEngineBrowserPage::widget() const
{
    return m_holder;
}

void WebEngineBrowserPage::load(const QUrl &url)
{
    if (!m_view)
        return;
    m_view->load(url);
    embedSurface();
}

QUrl WebEngineBrowserPage::url() const
{
    return m_view ? m_view->url() : QUrl();
}

// A window chooses its kind of surface when it is made, and the view makes its GL drawing widget
// with its first load; made before that, the surface would be made again, out of its container.
// Sized before it shows, the surface keeps the container's size rather than fitting its contents.
void WebEngineBrowserPage::embedSurface()
{
    if (m_container || !m_holder)
        return;
    m_surface->resize(m_holder->size());
    fillWithWhiteOnDisplay(m_surface->winId());
    m_container = QWidget::createWindowContainer(m_surface->windowHandle(), m_holder);
    m_container->setObjectName(QStringLiteral("browserContainer"));
    m_holder->layout()->addWidget(m_container);
}

void WebEngineBrowserPage::loadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (m_reports.finished)
            m_reports.finished();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (m_reports.failed)
            m_reports.failed(info.errorString().isEmpty() ? QStringLiteral("Error %1").arg(info.errorCode())
                                                          : info.errorString());
        break;
    default:
        break;
    }
}
