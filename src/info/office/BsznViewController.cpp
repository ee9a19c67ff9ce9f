#include "info/office/BsznViewController.h"

#include "common/service/readers/CategoryListReply.h"
#include "common/service/Endpoints.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/ServiceRequests.h"
#include "info/office/BsznDetailViewController.h"
#include "platform/core/SystemLog.h"

void BsznViewController::initBszn()
{
    clearRows();
    startServiceGet(sharedSelf<BsznViewController>(), Endpoints::getCategory(),
                    [this](const QByteArray &body) { readCategories(body); });
}

void BsznViewController::readCategories(const QByteArray &body)
{
    const CategoryListReply reply = CategoryListReply::read(body);
    if (reply.hasData()) {
        for (const CategoryListReply::Category &category : reply.categories) {
            const QString name = category.catname.value_or(QString());
            SystemLog::write(QStringLiteral("Title:%1").arg(name));
            appendRow(name, category.catid);
        }
    } else {
        appendNoDataRow();
    }
    showRows();
}

void BsznViewController::openRow(const QString &text, const QString &catid)
{
    auto articles = std::make_shared<BsznDetailViewController>();
    articles->setTitle(text);
    articles->setCatid(catid);
    pushWithEmptyBackTitle(this, articles);
}
