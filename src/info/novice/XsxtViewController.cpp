/*
 * Shows a menu whose rows are the keys of the bundled list "Xsxt", each row with a disclosure
 * arrow; only the first row pushes the novice handbook.
 */
#include "info/novice/XsxtViewController.h"

#include "common/ui/KeyListPlist.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/novice/XsbdViewController.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
}

XsxtViewController::XsxtViewController()
{
    // Set in the constructor, so it already applies on the menu's first appearance.
    setClearsSelectionOnViewWillAppear(false);
}

void XsxtViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    tableView()->setObjectName(QStringLiteral("mainMenu"));
    tableView()->registerClass(kCellIdentifier, [] {
        return new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    });
    // Rows are counted from listData, so the menu is empty until the view has loaded.
    listData = KeyListPlist(QStringLiteral("Xsxt"));
}

int XsxtViewController::numberOfRowsInSection(TableView *, int)
{
    return int(listData.size());
}

TableViewCell *XsxtViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // value() returns an empty string for a row outside the list, so such a cell gets no text.
    cell->textLabel()->setText(listData.value(indexPath.row));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void XsxtViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Taps on any row other than the first do nothing.
    if (indexPath.row != 0)
        return;
    auto handbook = std::make_shared<XsbdViewController>();
    handbook->setTitle(QStringLiteral("新手宝典"));
    pushWithEmptyBackTitle(this, handbook);
}
