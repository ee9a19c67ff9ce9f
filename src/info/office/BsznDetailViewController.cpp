#include "info/office/BsznDetailViewController.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/NewsListReply.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/ServiceRequests.h"
#include "common/ui/WebPageViewController.h"
#include "platform/core/SystemLog.h"

void BsznDetailViewController::initBszn()
{
    clearRows();
    startServiceGet(sharedSelf<BsznDetailViewController>(), Endpoints::contentOfCategory(m_catid),
                    [this](const QByteArray &body) { readArticles(body); });
}

void BsznDetailViewController::readArticles(const QByteArray &body)
{
    const NewsListReply reply = NewsListReply::read(body);
    if (reply.hasData()) {
        for (const NewsItem &item : reply.news) {
            const QString row = item.rowText();
            SystemLog::write(row);
            appendRow(row, item.id ? std::optional(QString::fromLatin1(Endpoints::articlePage(m_catid, *item.id)))
                                   : std::nullopt);
        }
    } else {
        appendNoDataRow();
    }
    showRows();
}

void BsznDetailViewController::openRow(const QString &text, const QString &pageAddress)
{
    auto page = std::make_shared<WebPageViewController>();
    page->setTitle(text);
    page->setUrl(pageAddress);
    pushWithEmptyBackTitle(this, page);
}
