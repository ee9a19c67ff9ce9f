/*
 * Shows named phone numbers, one section per name, each with a single row holding its number. The
 * setters store the lists, and viewDidLoad copies them into dialNum and dialName, which everything
 * else reads, so a setter called after the view loads no longer changes the screen. Numbers and
 * names pair by index.
 */
#include "info/accident/XcbjViewController.h"

#include "common/ui/LaunchScreenSize.h"
#include "info/accident/DialCell.h"
#include "platform/navigation/Application.h"
#include "platform/views/Label.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"

namespace {
const QString CellIdentifier = QStringLiteral("Cell");
}

XcbjViewController::XcbjViewController() = default;

void XcbjViewController::setPhoneNum(const QStringList &phoneNum)
{
    m_phoneNum = phoneNum;
}

void XcbjViewController::setPhoneName(const QStringList &phoneName)
{
    m_phoneName = phoneName;
}

void XcbjViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    tableView()->registerClass(CellIdentifier, [] { return new DialCell(CellIdentifier); });
    dialNum = m_phoneNum;
    dialName = m_phoneName;
}

void XcbjViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    view()->setGeometry(0, 0, int(LaunchScreenSize::screenWidth()), int(LaunchScreenSize::screenHeight()));
}

int XcbjViewController::numberOfSectionsInTableView(TableView *)
{
    // The section count follows the names. With two names and one number, the second section shows
    // the label with an empty number.
    return int(dialName.size());
}

int XcbjViewController::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

QString XcbjViewController::titleForHeaderInSection(TableView *, int section)
{
    return dialName.value(section);
}

TableViewCell *XcbjViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<DialCell *>(tableView->dequeueReusableCellWithIdentifier(CellIdentifier));
    cell->numberLabel()->setText(QStringLiteral("电话号码：%1").arg(dialNum.value(indexPath.section)));
    return cell;
}

void XcbjViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The check uses the numbers, since sections follow the names and there may be fewer numbers
    // than names.
    if (indexPath.section < 0 || indexPath.section >= dialNum.size())
        return;
    const QString address = QStringLiteral("tel://%1").arg(dialNum.at(indexPath.section));
    SystemLog::write(address);
    Application::openURL(address);
}
