#include "info/accident/XcbjViewController.h"

#include "common/ui/LaunchScreenSize.h"
#include "platform/navigation/Application.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableViewCell.h"

namespace {

const QString CellIdentifier = QStringLiteral("Cell");

TableViewCell *dialCell(TableView *tableView)
{
    if (TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(CellIdentifier))
        return cell;
    auto *cell = new TableViewCell(TableViewCell::Style::Default, CellIdentifier);
    auto *icon = new Button(QRect(20, 5, 30, 30), cell->contentView());
    icon->setObjectName(QStringLiteral("icon"));
    icon->setBackgroundImage(Resources::image(QStringLiteral("l_sgcl_xcbj.png")), Button::State::Normal);
    // The icon is decoration: a tap anywhere on the row dials.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *number = new Label(QRect(65, 0, 220, 40), cell->contentView());
    number->setObjectName(QStringLiteral("number"));
    return cell;
}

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
    TableViewCell *cell = dialCell(tableView);
    cell->contentView()->findChild<Label *>(QStringLiteral("number"))
        ->setText(QStringLiteral("电话号码：%1").arg(dialNum.value(indexPath.section)));
    return cell;
}

void XcbjViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= dialNum.size())
        return;
    const QString address = QStringLiteral("tel://%1").arg(dialNum.at(indexPath.section));
    SystemLog::write(address);
    Application::openURL(address);
}
