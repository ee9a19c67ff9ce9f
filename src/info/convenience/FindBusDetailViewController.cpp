/*
 * Shows the lines of one bus group, chosen by the typeids set before the view loads. viewDidLoad
 * sets the row height, registers the cell and calls initBszn, which clears items and ids and
 * requests the group's lines. showLines appends each line's name to items and its text, which may
 * be absent, to ids. A reply without data adds a single no-information entry instead. Each item is
 * a section, and a section has its one row only when ids holds a text for it.
 */
#include "info/convenience/FindBusDetailViewController.h"

#include "common/service/readers/BusLinesReply.h"
#include "common/service/Endpoints.h"
#include "common/ui/ServiceRequests.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
constexpr double kRowHeight = 120;
constexpr int kTextLines = 20;
constexpr int kTextSize = 12;
}

FindBusDetailViewController::FindBusDetailViewController()
    : InterfaceTableScreen(QStringLiteral("FindBusDetailViewController"))
{
}

FindBusDetailViewController::~FindBusDetailViewController() = default;

void FindBusDetailViewController::viewDidLoad()
{
    InterfaceTableScreen::viewDidLoad();
    mainMenu()->setRowHeight(kRowHeight);
    registerDefaultCell(kCellIdentifier);
    initBszn();
}

void FindBusDetailViewController::initBszn()
{
    // Both lists are cleared together so they stay index for index.
    items.clear();
    ids.clear();
    sendServiceRequest<BusLinesReply>(*this, RequestLifetime::KeepsScreen, Endpoints::busLines(m_typeids),
                                      &BusLinesReply::read, [this](BusLinesReply &&reply) { showLines(reply); });
}

void FindBusDetailViewController::showLines(const BusLinesReply &reply)
{
    if (reply.hasData()) {
        for (const BusLinesReply::Line &line : reply.lines) {
            items.append(line.line);
            ids.append(line.c);
        }
    } else {
        items.append(QStringLiteral("无信息"));
    }
    mainMenu()->reloadData();
}

int FindBusDetailViewController::numberOfSectionsInTableView(TableView *)
{
    return int(items.size());
}

int FindBusDetailViewController::numberOfRowsInSection(TableView *, int section)
{
    // The no-data section has no entry in ids, and a line without text holds none, so both show
    // only a header.
    return section >= 0 && section < ids.size() && ids.at(section) ? 1 : 0;
}

QString FindBusDetailViewController::titleForHeaderInSection(TableView *, int section)
{
    return section >= 0 && section < items.size() ? items.at(section) : QString();
}

TableViewCell *FindBusDetailViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Registered: the cell comes already in the table, so the font set below stays.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    Label *text = cell->textLabel();
    // The text may wrap to 20 lines at 12 points inside the 120-point rows set in viewDidLoad.
    text->setNumberOfLines(kTextLines);
    text->setFontSize(kTextSize);
    const int section = indexPath.section;
    // An absent text shows as empty.
    text->setText(section >= 0 && section < ids.size() ? ids.at(section).value_or(QString()) : QString());
    return cell;
}
