#include "browser/WebEngineBrowserPage.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

namespace {

QVBoxLayout *fillingLayout(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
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
    m_surface->winId();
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
