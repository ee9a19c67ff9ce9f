/*
 * Drives a TableView with real drags through TableDriver, asking the stored function for the table
 * afresh on every call. Pulls start from offset 0, and the end of the list is worked out from the
 * content and view heights. A row is shown by scrolling it to the top and then waiting for its
 * cell. Opening a row compares the top screen before and after the tap, then pops whatever was
 * pushed.
 */
#include "support/PagingListDriver.h"

#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/TableDriver.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QPointF>

PagingListDriver::PagingListDriver(std::function<TableView *()> table) : m_table(std::move(table)) {}

void PagingListDriver::pull(double offset)
{
    m_table()->setContentOffset(QPointF(0, 0));
    dragTo(offset);
}

void PagingListDriver::dragTo(double offset)
{
    TableDriver driver;
    driver.dragTo(m_table(), offset);
    driver.release();
}

void PagingListDriver::scrollToEnd()
{
    TableView *table = m_table();
    // Content 1000 high in a 400-high view drags to 600; a list shorter than its view is dragged
    // to 1, never to 0 or below.
    dragTo(qMax(1.0, table->contentSize().height() - table->height()));
}

bool PagingListDriver::atRest() const
{
    TableView *table = m_table();
    return !table->isDragging() && table->contentOffset() == table->restingContentOffset();
}

TableViewCell *PagingListDriver::showRow(const IndexPath &path)
{
    TableView *table = m_table();
    const QRectF row = table->rectForRowAtIndexPath(path);
    if (row.isEmpty())
        return nullptr;
    table->setContentOffset(QPointF(0, row.top()));
    // Whatever the move posted (a relayout) runs first; the cell may come only then.
    waitForPostedEvents();
    waitUntil([&] { return table->cellForRowAtIndexPath(path) != nullptr; }, 2000);
    return table->cellForRowAtIndexPath(path);
}

std::shared_ptr<Screen> PagingListDriver::tapRowAndGoBack(const IndexPath &path)
{
    const std::shared_ptr<Screen> before = UiDriver::topScreen();
    TableViewTestAccess::tapRow(m_table(), path);
    std::shared_ptr<Screen> opened = UiDriver::topScreen();
    // When the top screen is unchanged, the tap opened nothing and nothing is popped.
    if (opened == before)
        return nullptr;
    UiDriver::navigation()->popViewController(false);
    return opened;
}
