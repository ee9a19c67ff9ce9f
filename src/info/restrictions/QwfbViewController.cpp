/*
 * Shows a fixed two-row menu. initData sets the titles, and each row's icon is named after its
 * index. A tap deselects the row and pushes, titled with the row's text, the restrictions tabs for
 * row 0 or the news screen for any other row.
 */
#include "info/restrictions/QwfbViewController.h"

#include "common/ui/IconTitleCell.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/restrictions/CsxxViewController.h"
#include "info/news/JgxwViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableView.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier1");
}

void QwfbViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    // Fixed 40-point rows for the icon and title.
    topLevel()->setRowHeight(40);
    topLevel()->registerClass(kCellIdentifier, [] {
        auto *cell = new IconTitleCell(TableViewCell::Style::Subtitle, kCellIdentifier, QStringLiteral("menuIcon"),
                                       QStringLiteral("menuLabel"));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Blue);
        return cell;
    });
    // Only fills titleArray; the table takes the titles when it next asks for rows.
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
    // The cast holds because only IconTitleCell is registered under this identifier.
    auto *cell = static_cast<IconTitleCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    cell->icon()->setImage(Resources::image(QStringLiteral("qwfb%1.png").arg(indexPath.row)));
    cell->titleLabel()->setText(titleArray.value(indexPath.row));
    return cell;
}

void QwfbViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Deselected at once, with animation, so the menu shows no selection when it comes back.
    table->deselectRowAtIndexPath(indexPath, true);
    std::shared_ptr<Screen> next;
    // Any row but 0, not only row 1, opens the news.
    if (indexPath.row == 0)
        next = std::make_shared<CsxxViewController>();
    else
        next = std::make_shared<JgxwViewController>();
    // The pushed screen is titled with the menu text, e.g. row 0's "城市限行".
    next->setTitle(titleArray.value(indexPath.row));
    pushWithEmptyBackTitle(this, next);
}
