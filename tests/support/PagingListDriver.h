#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/navigation/Screen.h"

#include <functional>
#include <memory>

class TableView;
class TableViewCell;

// Drives a list that refreshes when pulled down past its header and loads more when scrolled to
// its end, with real drags, as a user does; shows rows and opens them.
class PagingListDriver
{
public:
    // The table is asked for on every use: a screen may build its table late.
    explicit PagingListDriver(std::function<TableView *()> table);

    // From the top, drags the list down to the offset (past the header's threshold by default)
    // and lets go.
    void pull(double offset = -60);
    // Drags from where the list is to the offset and lets go.
    void dragTo(double offset);
    // Drags the last row's bottom to the bottom of the list and lets go.
    void scrollToEnd();

    // The list is at rest: not dragged, its offset where it stays (an inset may still move).
    bool atRest() const;

    // Scrolls the row to the top and returns its cell once shown (null when none comes).
    TableViewCell *showRow(const IndexPath &path);
    template <typename Cell>
    Cell *showRow(const IndexPath &path)
    {
        return qobject_cast<Cell *>(showRow(path));
    }

    // Taps the row; the screen it opened, when it is a Page, after going back from it.
    template <typename Page>
    std::shared_ptr<Page> openRow(const IndexPath &path)
    {
        return std::dynamic_pointer_cast<Page>(tapRowAndGoBack(path));
    }

private:
    std::shared_ptr<Screen> tapRowAndGoBack(const IndexPath &path);

    std::function<TableView *()> m_table;
};
