/*
 * Turns a news list reply into one page of row texts, article addresses and the ids that bound the
 * page.
 */
#include "common/service/ArticlePage.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/NewsListReply.h"

ArticlePage ArticlePage::read(const QByteArray &body, const QString &category)
{
    const NewsListReply reply = NewsListReply::read(body);
    ArticlePage page;
    page.hasData = reply.hasData();
    // If the first entry has no id, the page adds no rows and both ids stay 0, even when hasData
    // is true.
    if (!reply.hasData() || !reply.firstHasId)
        return page;
    page.texts.reserve(reply.news.size());
    page.addresses.reserve(reply.news.size());
    for (const NewsItem &item : reply.news) {
        page.texts.append(item.rowText());
        // An entry without an id still gets an address, built with an empty id.
        page.addresses.append(QString::fromLatin1(Endpoints::articlePage(category, item.id.value_or(QString()))));
    }
    // The first entry's id is taken as newest and the last's as oldest, in the order the list
    // arrives.
    page.newestId = reply.news.first().idValue();
    page.oldestId = reply.news.last().idValue();
    return page;
}
