/*
 * Hosts one page from the shared or a given browser engine plugin and turns the page's finish and
 * failure reports into signals. Without a plugin no page or layout is made, and load and url do
 * nothing.
 */
#include "platform/views/BrowserView.h"

#include "platform/views/private/BrowserEngine.h"
#include "platform/views/BrowserEnginePlugin.h"
#include "platform/core/SystemLog.h"

#include <QVBoxLayout>

BrowserView::BrowserView(QWidget *parent)
    : BrowserView(BrowserEngine::shared(), parent)
{
}

BrowserView::BrowserView(BrowserEngine &engine, QWidget *parent)
    : QWidget(parent)
{
    BrowserEnginePlugin *plugin = engine.plugin();
    // m_page stays null on this path, which is what hasEngine reports.
    if (!plugin) {
        SystemLog::write(engine.errorString());
        return;
    }
    BrowserPage::Reports reports;
    reports.finished = [this] { Q_EMIT loadFinished(); };
    reports.failed = [this](const QString &description) { Q_EMIT loadFailed(description); };
    m_page = plugin->createPage(this, std::move(reports));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page->widget());
}

// Out of line: BrowserPage is complete here. The page, a member, goes before the widget base.
BrowserView::~BrowserView() = default;

bool BrowserView::hasEngine() const
{
    return m_page != nullptr;
}

void BrowserView::load(const QUrl &url)
{
    if (m_page)
        m_page->load(url);
}

QUrl BrowserView::url() const
{
    return m_page ? m_page->url() : QUrl();
}
