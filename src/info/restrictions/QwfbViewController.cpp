#include "info/restrictions/QwfbViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/restrictions/CsxxViewController.h"
#include "info/news/JgxwViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier1");
}

void QwfbViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    topLevel()->setRowHeight(40);
    topLevel()->registerClass(kCellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Subtitle, kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Blue);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    });
    initData();
}

void QwfbViewController::initData()
{
    titleArray = {QStringLiteral("城市限行"), QStringLiteral("交管新闻")};
}

int QwfbViewController::numberOfRowsInSection(TableView *, int)
{
    return int(titleArray.size());
}

TableViewCell *QwfbViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The icon and the label are the row's own views; a reused cell drops those of its last row.
    for (QWidget *old : cell->contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (old->objectName() == QLatin1String("menuIcon") || old->objectName() == QLatin1String("menuLabel"))
            delete old;
    }
    auto *icon = new ImageView(QRect(20, 5, 30, 30), cell->contentView());
    icon->setObjectName(QStringLiteral("menuIcon"));
    icon->setImage(Resources::image(QStringLiteral("qwfb%1.png").arg(indexPath.row)));
    icon->show();
    auto *label = new Label(cell->contentView());
    label->setObjectName(QStringLiteral("menuLabel"));
    label->setGeometry(65, 0, 180, 40);
    label->setNumberOfLines(20);
    label->setFontSize(14);
    label->setText(titleArray.value(indexPath.row));
    label->show();
    return cell;
}

void QwfbViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    std::shared_ptr<Screen> next;
    if (indexPath.row == 0)
        next = std::make_shared<CsxxViewController>();
    else
        next = std::make_shared<JgxwViewController>();
    next->setTitle(titleArray.value(indexPath.row));
    pushWithEmptyBackTitle(this, next);
}
