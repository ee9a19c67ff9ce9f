/*
 * Shows the online vehicle office menu. Its row texts are the "Wscgs" key list, loaded once at
 * construction, and each row's icon is named after its row index. Tapping one of the first three
 * rows pushes a new titled screen; any other row does nothing.
 */
#include "info/office/WscgsViewController.h"

#include "common/ui/IconTitleCell.h"
#include "common/ui/KeyListPlist.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/office/BsznViewController.h"
#include "info/office/JgbmViewController.h"
#include "lookups/violation/WfjfcxViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableView.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
const QString kIconName = QStringLiteral("icon");
const QString kLabelName = QStringLiteral("label");
}

WscgsViewController::WscgsViewController()
    : m_listData(KeyListPlist(QStringLiteral("Wscgs")))
{
    // The row that opened a service stays highlighted when the menu comes back.
    setClearsSelectionOnViewWillAppear(false);
}

void WscgsViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    // The cell is given the object names of its icon and label.
    tableView()->registerClass(kCellIdentifier, [] {
        return new IconTitleCell(TableViewCell::Style::Default, kCellIdentifier, kIconName, kLabelName);
    });
}

int WscgsViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_listData.size());
}

// Row 2, for example, shows "wscgs2.png" and the list's third key; value() gives an empty title
// past the list's end.
TableViewCell *WscgsViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // The static_cast holds because only IconTitleCell is registered under this identifier.
    auto *cell = static_cast<IconTitleCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // A reused cell keeps its one icon and label; only their contents change.
    cell->icon()->setImage(Resources::image(QStringLiteral("wscgs%1.png").arg(indexPath.row)));
    cell->titleLabel()->setText(m_listData.value(indexPath.row));
    return cell;
}

void WscgsViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Each case makes a fresh screen and titles it; the shared pointer is handed to the push.
    std::shared_ptr<Screen> next;
    switch (indexPath.row) {
    case 0:
        next = std::make_shared<BsznViewController>();
        next->setTitle(QStringLiteral("办事指南"));
        break;
    case 1:
        next = std::make_shared<JgbmViewController>();
        next->setTitle(QStringLiteral("交管部门联系方式"));
        break;
    case 2:
        next = std::make_shared<WfjfcxViewController>();
        next->setTitle(QStringLiteral("违法计分查询"));
        break;
    default:
        // Rows past the third push nothing.
        return;
    }
    pushWithEmptyBackTitle(this, std::move(next));
}
