/*
 * Loads the articles of the category set through setCatid, and opens a tapped article in a web
 * page titled with the row's text.
 */
#include "info/office/BsznDetailViewController.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/NewsListReply.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/WebPageViewController.h"

void BsznDetailViewController::initBszn()
{
    // The category is captured by value, so the reader uses the category current when the load
    // starts.
    load(Endpoints::contentOfCategory(m_catid),
         [catid = m_catid](const QByteArray &body) { return readArticles(body, catid); });
}

GuideListViewController::Rows BsznDetailViewController::readArticles(const QByteArray &body, const QString &catid)
{
    const NewsListReply reply = NewsListReply::read(body);
    Rows rows;
    if (!reply.hasData()) {
        // A reply without data becomes a single no-data row.
        rows.appendNoDataRow();
        return rows;
    }
    for (const NewsItem &item : reply.news) {
        const QString row = item.rowText();
        rows.logLines.append(row);
        // Items without an id get no page address.
        rows.append(row, item.id ? std::optional(QString::fromLatin1(Endpoints::articlePage(catid, *item.id)))
                                 : std::nullopt);
    }
    return rows;
}

void BsznDetailViewController::openRow(const QString &text, const QString &pageAddress)
{
    auto page = std::make_shared<WebPageViewController>();
    page->setTitle(text);
    page->setUrl(pageAddress);
    pushWithEmptyBackTitle(this, page);
}
