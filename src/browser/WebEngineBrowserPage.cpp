#include "WebEngineBrowserPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

WebEngineBrowserPage::WebEngineBrowserPage(QWidget *parent, Reports reports)
    : m_reports(std::move(reports))
    , m_view(new QWebEngineView(parent))
{
    m_view->setObjectName(QStringLiteral("browserPage"));
    m_loading = QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, m_view,
                                 [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); });
}

// A closing view may still report its load stopping; nobody hears it any more.
WebEngineBrowserPage::~WebEngineBrowserPage()
{
    QObject::disconnect(m_loading);
    delete m_view;
}

QWidget *WebEngineBrowserPage::widget() const
{
    return m_view;
}

void WebEngineBrowserPage::load(const QUrl &url)
{
    if (m_view)
        m_view->load(url);
}

QUrl WebEngineBrowserPage::url() const
{
    return m_view ? m_view->url() : QUrl();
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
