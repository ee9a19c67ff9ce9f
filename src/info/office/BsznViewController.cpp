/*
 * Loads the service-guide categories, and on a tap pushes the article list of that category,
 * titled with the row's name.
 */
#include "info/office/BsznViewController.h"

#include "common/service/readers/CategoryListReply.h"
#include "common/service/Endpoints.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/office/BsznDetailViewController.h"

void BsznViewController::initBszn()
{
    load(Endpoints::getCategory(), &BsznViewController::readCategories);
}

GuideListViewController::Rows BsznViewController::readCategories(const QByteArray &body)
{
    const CategoryListReply reply = CategoryListReply::read(body);
    Rows rows;
    // A reply without data becomes a single no-data row.
    if (!reply.hasData()) {
        rows.appendNoDataRow();
        return rows;
    }
    for (const CategoryListReply::Category &category : reply.categories) {
        // A category without a name gets an empty title and logs "Title:" with nothing after it.
        const QString name = category.catname.value_or(QString());
        rows.logLines.append(QStringLiteral("Title:%1").arg(name));
        rows.append(name, category.catid);
    }
    return rows;
}

void BsznViewController::openRow(const QString &text, const QString &catid)
{
    auto articles = std::make_shared<BsznDetailViewController>();
    articles->setTitle(text);
    // The category is set before the push, since the detail screen needs it before its view loads.
    articles->setCatid(catid);
    pushWithEmptyBackTitle(this, articles);
}
