/*
 * A scrolling table on a ScrollView. reloadData asks the data source and delegate for every
 * section and row height (querySections), then fixes absolute positions (placeSections), then
 * makes cells only for rows within the visible area plus a margin (layoutCells). Scrolling reruns
 * only layoutCells and placeFloatingHeaders. The data source gets cells through
 * dequeueReusableCellWithIdentifier, which takes a hidden cell from a per-identifier queue or
 * builds one with a registered factory. Cells that leave sight go back to those queues. Section
 * titles get reusable title views only while their headers are in sight. Data sources and
 * delegates record the tables they serve, and the table clears its pointer to one through
 * forgetDataSource or forgetDelegate.
 */
#include "platform/lists/TableView.h"

#include "platform/lists/private/TableSectionTitleView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/ViewStyle.h"

#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Used for every row whose delegate height is negative or missing, unless setRowHeight replaces
// it.
constexpr double defaultRowHeight = 44;
// Cells are kept this far beyond the visible area, so a short scroll does not ask for new ones.
constexpr double layoutMargin = 20;

// A section's title is asked for only where its height depends on it and when its header comes
// into sight: a list of many sections keeps no text for each.
struct SectionLayout
{
    double headerHeight = 0;
    double footerHeight = 0;
    // Given by the delegate; a title's view is made only while the section is in sight.
    QPointer<QWidget> headerView;
    QPointer<QWidget> footerView;
    // The section's rows in the table's row arrays.
    int firstRow = 0;
    int rowCount = 0;

    // Absolute positions in the content, set by TableView::Private::placeSections.
    double top = 0;
    double rowsBottom = 0;
    double bottom = 0;
};

// Rounds the top and the bottom separately, so neighbouring rows share an edge with no gap or
// overlap. Example: top 10.4 with height 10.4 gives y 10 and height 21 − 10 = 11, and the next row
// at 20.8 starts at 21.
QRect pixelRect(double x, double top, double width, double height)
{
    const int y = qRound(top);
    return QRect(qRound(x), y, qRound(width), qRound(top + height) - y);
}

} // namespace

struct TableView::Private
{
    TableView *q = nullptr;
    Style style = Style::Plain;
    TableViewDataSource *dataSource = nullptr;
    TableViewDelegate *delegate = nullptr;
    QHash<QString, std::function<TableViewCell *()>> factories;
    QHash<QString, QList<TableViewCell *>> reuseQueues;
    // Ordered by IndexPath's operator<, section first and then row.
    std::map<IndexPath, TableViewCell *> visible;
    QList<QPointer<TableViewCell>> handedOut; // dequeued while the data source makes one cell
    // Sections in content order; their tops and bottoms only grow, so a point is found by halving.
    std::vector<SectionLayout> sections;
    // Every row of every section, section after section.
    std::vector<double> rowHeights;
    std::vector<double> rowTops;
    QList<QPointer<QWidget>> sectionViews; // header and footer views given by the delegate: owned
    std::map<int, TableSectionTitleView *> titleViews; // by section, those in sight
    // Hidden title views kept for reuse; headerViewInSight takes from here before making a new
    // one.
    QList<TableSectionTitleView *> spareTitleViews;
    // The sections whose headers the last layout placed: [first, end).
    int placedFirst = 0;
    int placedEnd = 0;
    double rowHeight = defaultRowHeight;
    SeparatorStyle separatorStyle = SeparatorStyle::SingleLine;
    bool allowsSelection = true;
    std::optional<IndexPath> selected;
    QPointer<QWidget> tableHeader;
    QPointer<QWidget> tableFooter;
    bool loaded = false;
    // Set while layoutCells runs, so a nested layoutCells call returns at once and reloadData
    // defers itself.
    bool laying = false;

    double defaultHeaderHeight(bool titled, int section) const;
    double defaultFooterHeight() const;
    void showView(QWidget *view);
    void adopt(QWidget *view);
    void dropSectionViewsExcept(const QList<QWidget *> &keep);
    void recycleTitleViews();
    void querySections();
    void placeSections();
    int firstSectionEndingBelow(double y) const;
    void placeFloatingHeaders();
    void placeHeader(int section, double pinnedAt);
    void leaveHeader(int section);
    QWidget *headerViewInSight(int section);
    void layoutCells();
    void showCell(const IndexPath &indexPath);
    void recycle(TableViewCell *cell);
    bool contains(const IndexPath &indexPath) const;
    int rowIndex(const IndexPath &indexPath) const;
    QRect rowRect(const IndexPath &indexPath) const;
};

// Grouped: 44 for a titled header, otherwise 35 for the first section and 18 for the others.
// Plain: 22 for a titled header, and no header at all without a title.
double TableView::Private::defaultHeaderHeight(bool titled, int section) const
{
    if (style == Style::Grouped)
        return titled ? 44 : (section == 0 ? 35 : 18);
    return titled ? 22 : 0;
}

double TableView::Private::defaultFooterHeight() const
{
    return style == Style::Grouped ? 18 : 0;
}

void TableView::Private::showView(QWidget *view)
{
    // Moves a view that is not yet in the content into it, keeping its current geometry.
    if (view->parentWidget() != q->contentView())
        q->setContentFrame(view, view->geometry());
    view->show();
}

void TableView::Private::adopt(QWidget *view)
{
    if (!sectionViews.contains(view))
        sectionViews.append(view);
}

// A view the delegate no longer gives goes: screens build these views on request, on every reload.
void TableView::Private::dropSectionViewsExcept(const QList<QWidget *> &keep)
{
    for (auto it = sectionViews.begin(); it != sectionViews.end();) {
        if (*it && keep.contains(it->data())) {
            ++it;
            continue;
        }
        if (QWidget *view = it->data()) {
            // Later: the reload may come from inside one of the view's own handlers.
            view->hide();
            view->deleteLater();
        }
        it = sectionViews.erase(it);
    }
}

// Resets the placed range as well, so placeFloatingHeaders does not try to leave headers of
// sections that no longer exist.
void TableView::Private::recycleTitleViews()
{
    for (auto &[section, view] : titleViews) {
        view->hide();
        spareTitleViews.append(view);
    }
    titleViews.clear();
    placedFirst = placedEnd = 0;
}

void TableView::Private::querySections()
{
    recycleTitleViews();
    sections.clear();
    rowHeights.clear();
    QList<QWidget *> shownViews;
    // With no data source the count is zero and the loop never runs, so the loop body can use
    // dataSource without a null check.
    const int sectionCount = dataSource ? qMax(0, dataSource->numberOfSectionsInTableView(q)) : 0;
    sections.reserve(sectionCount);
    rowHeights.reserve(sectionCount);
    for (int s = 0; s < sectionCount; ++s) {
        SectionLayout section;
        section.headerView = delegate ? delegate->viewForHeaderInSection(q, s) : nullptr;
        section.footerView = delegate ? delegate->viewForFooterInSection(q, s) : nullptr;
        const double headerHeight = delegate ? delegate->heightForHeaderInSection(q, s) : -1;
        const double footerHeight = delegate ? delegate->heightForFooterInSection(q, s) : -1;
        // The height is the delegate's if it is non-negative, else the delegate view's own height,
        // else the style default. Only that last case asks for the title.
        section.headerHeight = headerHeight >= 0 ? headerHeight
                               : section.headerView
                                   ? section.headerView->height()
                                   : defaultHeaderHeight(!dataSource->titleForHeaderInSection(q, s).isEmpty(), s);
        section.footerHeight = footerHeight >= 0 ? footerHeight
                               : section.footerView ? section.footerView->height()
                                                    : defaultFooterHeight();
        for (QWidget *view : {section.headerView.data(), section.footerView.data()}) {
            if (view) {
                adopt(view);
                shownViews.append(view);
            }
        }

        section.firstRow = int(rowHeights.size());
        section.rowCount = qMax(0, dataSource->numberOfRowsInSection(q, s));
        for (int r = 0; r < section.rowCount; ++r) {
            const double height = delegate ? delegate->heightForRowAtIndexPath(q, IndexPath{s, r}) : -1;
            // A negative delegate height falls back to the table's rowHeight.
            rowHeights.push_back(height >= 0 ? height : rowHeight);
        }
        sections.push_back(std::move(section));
    }
    // Section views that this reload did not return are deleted.
    dropSectionViewsExcept(shownViews);
}

// Stacks the content from top to bottom: table header, then for each section its header, rows and
// footer, then the table footer. Example: no table header, a 22 header and three 44 rows give row
// tops 22, 66 and 110, with rowsBottom and bottom both 154.
void TableView::Private::placeSections()
{
    const double width = q->width();
    double y = 0;
    if (tableHeader) {
        q->setContentFrame(tableHeader, pixelRect(0, 0, width, tableHeader->height()));
        y = tableHeader->height();
    }
    rowTops.resize(rowHeights.size());
    for (SectionLayout &section : sections) {
        section.top = y;
        y += section.headerHeight;
        for (int r = section.firstRow; r < section.firstRow + section.rowCount; ++r) {
            rowTops[r] = y;
            y += rowHeights[r];
        }
        section.rowsBottom = y;
        // Views of the delegate rest where their sections put them; those in sight float below.
        if (section.headerView) {
            q->setContentFrame(section.headerView, pixelRect(0, section.top, width, section.headerHeight));
            section.headerView->setVisible(section.headerHeight > 0);
        }
        if (section.footerView) {
            q->setContentFrame(section.footerView, pixelRect(0, y, width, section.footerHeight));
            section.footerView->setVisible(section.footerHeight > 0);
        }
        y += section.footerHeight;
        section.bottom = y;
    }
    if (tableFooter) {
        q->setContentFrame(tableFooter, pixelRect(0, y, width, tableFooter->height()));
        y += tableFooter->height();
    }
    q->setContentSize(QSizeF(width, y));
    // Cells already shown are moved, because the width or the row tops may have changed.
    for (auto &[indexPath, cell] : visible)
        q->setContentFrame(cell, rowRect(indexPath));
    placeFloatingHeaders();
}

// The first section whose bottom lies below y (the number of sections when none does).
int TableView::Private::firstSectionEndingBelow(double y) const
{
    const auto first = std::partition_point(sections.begin(), sections.end(),
                                            [y](const SectionLayout &section) { return section.bottom <= y; });
    return int(first - sections.begin());
}

void TableView::Private::placeFloatingHeaders()
{
    // Plain tables keep a section's header at the top while the section's rows scroll under it.
    const double pinnedAt = q->contentOffset().y() + q->contentInset().top();
    // The range always includes the pinning line, even when the inset is larger than the table or
    // negative.
    const double top = qMin(q->contentOffset().y() - layoutMargin, pinnedAt);
    const double bottom = qMax(q->contentOffset().y() + q->height() + layoutMargin, pinnedAt);
    const int first = firstSectionEndingBelow(top);
    int end = first;
    while (end < int(sections.size()) && sections[end].top < bottom)
        ++end;
    // Sections placed last time that fell out of range are handed back first.
    for (int s = placedFirst; s < placedEnd && s < int(sections.size()); ++s) {
        if (s < first || s >= end)
            leaveHeader(s);
    }
    for (int s = first; s < end; ++s)
        placeHeader(s, pinnedAt);
    placedFirst = first;
    placedEnd = end;
}

void TableView::Private::placeHeader(int s, double pinnedAt)
{
    const SectionLayout &section = sections[s];
    QWidget *view = headerViewInSight(s);
    if (!view)
        return;
    double y = section.top;
    // A plain header rests at the pinning line but never lower than the bottom of its own rows, so
    // it slides away as the next section arrives. Example: top 0, header 22, rowsBottom 154 and
    // pinnedAt 140 give y = min(140, 132) = 132.
    if (style == Style::Plain && pinnedAt > y)
        y = qMin(pinnedAt, section.rowsBottom - section.headerHeight);
    q->setContentFrame(view, pixelRect(0, y, q->width(), section.headerHeight));
    view->setVisible(section.headerHeight > 0);
    // Keeps the header above the cells that scroll under it.
    view->raise();
}

// A header out of sight: a title's view goes back for reuse, a view of the delegate to its rest.
void TableView::Private::leaveHeader(int s)
{
    const SectionLayout &section = sections[s];
    if (section.headerView) {
        q->setContentFrame(section.headerView, pixelRect(0, section.top, q->width(), section.headerHeight));
        return;
    }
    const auto it = titleViews.find(s);
    if (it == titleViews.end())
        return;
    it->second->hide();
    spareTitleViews.append(it->second);
    titleViews.erase(it);
}

QWidget *TableView::Private::headerViewInSight(int s)
{
    const SectionLayout &section = sections[s];
    if (section.headerView)
        return section.headerView;
    // A zero height or a missing data source means no title view; the title text is fetched only
    // when a view is made.
    if (section.headerHeight <= 0 || !dataSource)
        return nullptr;
    if (const auto it = titleViews.find(s); it != titleViews.end())
        return it->second;
    const QString title = dataSource->titleForHeaderInSection(q, s);
    if (title.isEmpty())
        return nullptr;
    // Takes a spare title view if there is one; otherwise it makes a new one as a child of the
    // content view.
    TableSectionTitleView *view = spareTitleViews.isEmpty()
                                      ? new TableSectionTitleView(style == Style::Grouped, q->contentView())
                                      : spareTitleViews.takeLast();
    view->setTitle(title);
    titleViews[s] = view;
    return view;
}

bool TableView::Private::contains(const IndexPath &indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < int(sections.size()) && indexPath.row >= 0
           && indexPath.row < sections[indexPath.section].rowCount;
}

int TableView::Private::rowIndex(const IndexPath &indexPath) const
{
    return sections[indexPath.section].firstRow + indexPath.row;
}

QRect TableView::Private::rowRect(const IndexPath &indexPath) const
{
    const int r = rowIndex(indexPath);
    return pixelRect(0, rowTops[r], q->width(), rowHeights[r]);
}

// Pass one drops visible cells whose row no longer exists or lies outside [top, bottom). Pass two
// walks the sections that overlap that range and shows each row in it that has no cell yet.
void TableView::Private::layoutCells()
{
    if (laying || !dataSource)
        return;
    laying = true;
    const double top = q->contentOffset().y() - layoutMargin;
    const double bottom = q->contentOffset().y() + q->height() + layoutMargin;
    for (auto it = visible.begin(); it != visible.end();) {
        bool keep = contains(it->first);
        if (keep) {
            const int r = rowIndex(it->first);
            keep = rowTops[r] < bottom && rowTops[r] + rowHeights[r] > top;
        }
        if (keep) {
            ++it;
        } else {
            recycle(it->second);
            it = visible.erase(it);
        }
    }
    for (int s = firstSectionEndingBelow(top); s < int(sections.size()) && sections[s].top < bottom; ++s) {
        const SectionLayout &section = sections[s];
        const auto rowsBegin = rowTops.begin() + section.firstRow;
        const auto rowsEnd = rowsBegin + section.rowCount;
        // The first row whose bottom lies below the top of the area.
        const auto after = std::upper_bound(rowsBegin, rowsEnd, top);
        // upper_bound finds the first row starting below top, so the one before it holds top.
        // Example: with tops 22, 66 and 110, a top of 70 gives row 1, and a top of 10 gives row 0.
        int row = after == rowsBegin ? 0 : int(after - rowsBegin) - 1;
        for (; row < section.rowCount && rowTops[section.firstRow + row] < bottom; ++row) {
            const int r = section.firstRow + row;
            // Skips rows lying wholly above the area, such as zero-height rows that end exactly at
            // top.
            if (rowTops[r] + rowHeights[r] <= top)
                continue;
            if (!visible.count(IndexPath{s, row}))
                showCell(IndexPath{s, row});
        }
    }
    laying = false;
}

void TableView::Private::showCell(const IndexPath &indexPath)
{
    // handedOut collects every cell dequeued while the data source builds this one. Those the data
    // source did not return go back to their queues.
    handedOut.clear();
    TableViewCell *cell = dataSource->cellForRowAtIndexPath(q, indexPath);
    for (const QPointer<TableViewCell> &spare : std::as_const(handedOut)) {
        if (spare && spare != cell)
            recycle(spare);
    }
    handedOut.clear();
    if (!cell)
        return;
    // A data source that keeps its own cells may hand out one that is shown elsewhere or queued.
    for (auto it = visible.begin(); it != visible.end(); ++it) {
        if (it->second == cell) {
            visible.erase(it);
            break;
        }
    }
    // The cell is also taken out of its reuse queue, so no later dequeue hands out a cell that is
    // on screen.
    reuseQueues[cell->reuseIdentifier()].removeAll(cell);

    q->setContentFrame(cell, rowRect(indexPath));
    cell->setSeparatorVisible(separatorStyle == SeparatorStyle::SingleLine);
    // Cells show the stored selection as they appear, because selectRowAtIndexPath only reaches
    // cells that were visible at the time.
    cell->setSelected(selected == indexPath, false);
    cell->layoutSubviews();
    cell->show();
    visible[indexPath] = cell;
}

void TableView::Private::recycle(TableViewCell *cell)
{
    // Cells stay children of the table: a hidden spare is cheaper than a new one, and a screen
    // that kept a pointer to a cell without a reuse identifier never sees it deleted under it.
    cell->hide();
    QList<TableViewCell *> &queue = reuseQueues[cell->reuseIdentifier()];
    if (!queue.contains(cell))
        queue.append(cell);
}

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->style = style;
    setObjectName(QStringLiteral("tableView"));
    setBackgroundColor(style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
}

TableView::~TableView()
{
    // Cleared first, so nothing asks the data source or delegate for anything while the table is
    // torn down.
    d->dataSource = nullptr;
    d->delegate = nullptr;
    ScrollView::setDelegate(nullptr);
}

TableView::Style TableView::style() const
{
    return d->style;
}

namespace {
// The answerer tells the tables it is set on when it goes.
void attach(QList<QPointer<TableView>> &tables, TableView *table)
{
    // Drops pointers to tables already deleted, and adds this table once.
    tables.removeIf([](const QPointer<TableView> &known) { return known.isNull(); });
    if (!tables.contains(table))
        tables.append(table);
}
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    if (dataSource)
        attach(dataSource->m_tables, this);
    d->dataSource = dataSource;
    // If the table is visible, the reload is deferred and skipped when something else reloads
    // first; a hidden table reloads on showEvent or on the first query that needs the sections.
    d->loaded = false;
    if (isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (!d->loaded)
                reloadData();
        });
    }
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    if (delegate)
        attach(delegate->m_tables, this);
    d->delegate = delegate;
    // The delegate also serves as the scroll view's delegate.
    ScrollView::setDelegate(delegate);
}

void TableView::forgetDataSource(const TableViewDataSource *dataSource)
{
    // Clears the pointer only if it is still this data source; a replaced one is ignored.
    if (d->dataSource == dataSource)
        d->dataSource = nullptr;
}

void TableView::forgetDelegate(const TableViewDelegate *delegate)
{
    if (d->delegate != delegate)
        return;
    d->delegate = nullptr;
    ScrollView::setDelegate(nullptr);
}

TableViewDataSource *TableView::dataSource() const
{
    return d->dataSource;
}

TableViewDelegate *TableView::tableDelegate() const
{
    return d->delegate;
}

void TableView::registerClass(const QString &reuseIdentifier, std::function<TableViewCell *()> factory)
{
    // Replaces any factory registered earlier under the same identifier.
    d->factories.insert(reuseIdentifier, std::move(factory));
}

// Takes a queued cell and prepares it for reuse; failing that, builds one with the factory, hidden
// and inside the content view. An unknown identifier, or a factory that returns null, gives null.
// Each returned cell is recorded in handedOut.
TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &reuseIdentifier)
{
    TableViewCell *cell = nullptr;
    QList<TableViewCell *> &queue = d->reuseQueues[reuseIdentifier];
    if (!queue.isEmpty()) {
        cell = queue.takeLast();
        cell->prepareForReuse();
    } else if (d->factories.contains(reuseIdentifier)) {
        cell = d->factories.value(reuseIdentifier)();
        if (!cell)
            return nullptr;
        cell->hide();
        cell->setParent(contentView());
    } else {
        return nullptr;
    }
    d->handedOut.append(cell);
    return cell;
}

void TableView::reloadData()
{
    if (d->laying) {
        // Asked from inside the data source while cells are made: do it once this layout is done.
        QTimer::singleShot(0, this, [this] { reloadData(); });
        return;
    }
    // Every visible cell goes back to its queue before the sections are asked for again, so the
    // data source may dequeue them.
    for (auto &[indexPath, cell] : d->visible)
        d->recycle(cell);
    d->visible.clear();
    d->loaded = true;
    d->querySections();
    // A selection past the new end of the data is dropped.
    if (d->selected && !d->contains(*d->selected))
        d->selected.reset();
    d->placeSections();
    d->layoutCells();
}

double TableView::rowHeight() const
{
    return d->rowHeight;
}

void TableView::setRowHeight(double height)
{
    d->rowHeight = height;
    if (d->loaded)
        reloadData();
}

TableView::SeparatorStyle TableView::separatorStyle() const
{
    return d->separatorStyle;
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    d->separatorStyle = style;
    // Only cells on screen are changed now; cells shown later get the style in showCell.
    for (auto &[indexPath, cell] : d->visible)
        cell->setSeparatorVisible(style == SeparatorStyle::SingleLine);
}

bool TableView::allowsSelection() const
{
    return d->allowsSelection;
}

void TableView::setAllowsSelection(bool allows)
{
    // Checked only by tapRowAtIndexPath; selectRowAtIndexPath selects regardless.
    d->allowsSelection = allows;
}

void TableView::setBackgroundColor(const QColor &color)
{
    ViewStyle::setBackgroundColor(this, color);
}

QWidget *TableView::tableHeaderView() const
{
    return d->tableHeader;
}

// A replaced header or footer view stays a hidden child of the table until the table goes away,
// so a screen that keeps a pointer to it may show it again.
void TableView::setTableHeaderView(QWidget *view)
{
    // The old view is hidden but left in the content; see the note above.
    if (d->tableHeader && d->tableHeader != view)
        d->tableHeader->hide();
    d->tableHeader = view;
    if (view)
        d->showView(view);
    if (d->loaded)
        d->placeSections();
}

QWidget *TableView::tableFooterView() const
{
    return d->tableFooter;
}

void TableView::setTableFooterView(QWidget *view)
{
    if (d->tableFooter && d->tableFooter != view)
        d->tableFooter->hide();
    d->tableFooter = view;
    if (view)
        d->showView(view);
    if (d->loaded) {
        d->placeSections();
        d->layoutCells();
    }
}

int TableView::numberOfSections() const
{
    // Loads lazily, so rectForRowAtIndexPath, indexPathForRowAtPoint and the section queries work
    // before the first show.
    if (!d->loaded)
        const_cast<TableView *>(this)->reloadData();
    return int(d->sections.size());
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return d->sections[section].rowCount;
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    auto it = d->visible.find(indexPath);
    return it == d->visible.end() ? nullptr : it->second;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const auto &[indexPath, cell] : d->visible)
        cells.append(cell);
    return cells;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    // Called for its side effect of loading the data.
    numberOfSections();
    if (!d->contains(indexPath))
        return {};
    const int r = d->rowIndex(indexPath);
    return QRectF(0, d->rowTops[r], width(), d->rowHeights[r]);
}

QRectF TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const SectionLayout &layout = d->sections[section];
    return QRectF(0, layout.top, width(), layout.headerHeight);
}

QWidget *TableView::headerViewForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return nullptr;
    if (QWidget *view = d->sections[section].headerView)
        return view;
    const auto it = d->titleViews.find(section);
    return it == d->titleViews.end() ? nullptr : it->second;
}

// The point is in content coordinates. It returns nullopt in headers, footers, empty sections and
// past the end. Example: a header of 22 and rows of 44 from 22 to 154 map y 70 to row 1.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    numberOfSections();
    const int s = d->firstSectionEndingBelow(point.y());
    if (s >= int(d->sections.size()))
        return std::nullopt;
    const SectionLayout &section = d->sections[s];
    if (section.rowCount == 0 || point.y() < d->rowTops[section.firstRow] || point.y() >= section.rowsBottom)
        return std::nullopt;
    const auto rowsBegin = d->rowTops.begin() + section.firstRow;
    const auto after = std::upper_bound(rowsBegin, rowsBegin + section.rowCount, point.y());
    return IndexPath{s, int(after - rowsBegin) - 1};
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    return d->selected;
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    // Only a visible cell of the old selection is cleared; hidden rows pick up the state in
    // showCell.
    if (d->selected && *d->selected != indexPath) {
        if (TableViewCell *previous = cellForRowAtIndexPath(*d->selected))
            previous->setSelected(false, animated);
    }
    d->selected = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    if (d->selected == indexPath)
        d->selected.reset();
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::tapRowAtIndexPath(const IndexPath &indexPath)
{
    // A section that is out of range has zero rows, so this check rejects it too.
    if (!d->allowsSelection || numberOfRowsInSection(indexPath.section) <= indexPath.row || indexPath.row < 0)
        return;
    selectRowAtIndexPath(indexPath, false);
    if (d->delegate)
        d->delegate->didSelectRowAtIndexPath(this, indexPath);
}

void TableView::contentOffsetDidChange()
{
    if (!d->loaded)
        return;
    d->layoutCells();
    // Cells are laid out before the headers, so the headers are raised above any cells that are
    // new.
    d->placeFloatingHeaders();
}

void TableView::contentInsetDidChange()
{
    if (d->loaded)
        d->placeFloatingHeaders();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    if (d->loaded) {
        d->placeSections();
        d->layoutCells();
    }
}

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    if (!d->loaded)
        reloadData();
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    ScrollView::mouseReleaseEvent(event);
    // Only a left-button release inside the view counts; the position plus contentOffset gives
    // content coordinates.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (auto indexPath = indexPathForRowAtPoint(event->position() + contentOffset()))
        tapRowAtIndexPath(*indexPath);
}
