/*
 * Implements a table on top of ScrollView. A reload asks the data source and delegate for
 * sections, rows, heights and header or footer views (querySections). It then computes absolute
 * positions into SectionLayout (placeSections). Finally it keeps cells only for rows that meet the
 * visible area plus a margin (layoutCells). Cells that leave the area are hidden and queued by
 * reuse identifier, and the data source takes them back through dequeueReusableCellWithIdentifier.
 * Loading happens on first show, on a query such as numberOfSections, or on the event-loop turn
 * after a data source is set on a visible table.
 */
#include "TableView.h"

#include "Label.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewStyle.h"

#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr double defaultRowHeight = 44;
// Cells are kept this far beyond the visible area, so a short scroll does not ask for new ones.
constexpr double layoutMargin = 20;

// Heights are in points. rowTops runs parallel to rowHeights and rises from the section's top.
struct SectionLayout
{
    QString title;
    double headerHeight = 0;
    double footerHeight = 0;
    QPointer<QWidget> headerView;
    QPointer<QWidget> footerView;
    std::vector<double> rowHeights;

    // Absolute positions in the content, set by TableView::Private::placeSections.
    double top = 0;
    std::vector<double> rowTops;
    double rowsBottom = 0;
    double bottom = 0;
};


// Rounds top and bottom separately, so adjacent rows share an edge with no gap or overlap. A row
// at 10.4 with height 20.3 becomes y 10, height 21 (bottom 31), and the next row, at 30.7, starts
// at 31.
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
    // Rows that currently have a cell. The map is ordered by IndexPath, so visibleCells lists
    // cells in table order.
    std::map<IndexPath, TableViewCell *> visible;
    QList<QPointer<TableViewCell>> handedOut; // dequeued while the data source makes one cell
    std::vector<SectionLayout> sections;
    QList<QPointer<QWidget>> sectionViews; // header and footer views given by the delegate: owned
    QList<QWidget *> titleViews; // section titles the table made itself
    double rowHeight = defaultRowHeight;
    SeparatorStyle separatorStyle = SeparatorStyle::SingleLine;
    bool allowsSelection = true;
    std::optional<IndexPath> selected;
    QPointer<QWidget> tableHeader;
    QPointer<QWidget> tableFooter;
    // Whether reloadData has run since the data source was last set. Queries and layout load on
    // demand while this is false.
    bool loaded = false;
    // Set during layoutCells to block re-entry from data-source callbacks. While set, reloadData
    // defers itself.
    bool laying = false;

    double defaultHeaderHeight(const QString &title, int section) const;
    double defaultFooterHeight() const;
    QWidget *makeTitleView(const QString &title);
    void showView(QWidget *view);
    void adopt(QWidget *view);
    void dropSectionViewsExcept(const QList<QWidget *> &keep);
    void querySections();
    void placeSections();
    void placeFloatingHeaders();
    void layoutCells();
    void showCell(const IndexPath &indexPath);
    void recycle(TableViewCell *cell);
    bool contains(const IndexPath &indexPath) const;
    QRect rowRect(const IndexPath &indexPath) const;
};

// Grouped tables leave 35 points above an untitled first section and 18 above later untitled
// sections, and 44 for a title. Plain tables give an untitled section no header at all and a title
// 22 points.
double TableView::Private::defaultHeaderHeight(const QString &title, int section) const
{
    if (style == Style::Grouped)
        return title.isEmpty() ? (section == 0 ? 35 : 18) : 44;
    return title.isEmpty() ? 0 : 22;
}

double TableView::Private::defaultFooterHeight() const
{
    return style == Style::Grouped ? 18 : 0;
}

// The label's frame is fixed at 15, 0, 290, 22. The view is recorded in titleViews, and the next
// querySections deletes it.
QWidget *TableView::Private::makeTitleView(const QString &title)
{
    auto *view = new QWidget(q->contentView());
    view->setObjectName(QStringLiteral("tableSectionTitle"));
    // Grouped titles stand on the table's own background.
    if (style == Style::Plain)
        ViewStyle::setBackgroundColor(view, QColor(247, 247, 247));
    auto *label = new Label(view);
    label->setObjectName(QStringLiteral("tableSectionTitleLabel"));
    label->setFontSize(style == Style::Plain ? 14 : 13);
    label->setTextColor(style == Style::Plain ? Qt::black : QColor(109, 109, 114));
    label->setText(title);
    label->setGeometry(15, 0, 290, 22);
    label->show();
    titleViews.append(view);
    return view;
}

// Only a view outside the content view goes through setContentFrame, which keeps its current
// geometry.
void TableView::Private::showView(QWidget *view)
{
    if (view->parentWidget() != q->contentView())
        q->setContentFrame(view, view->geometry());
    view->show();
}

// Keeps the list free of duplicates when a delegate returns the same view on every reload.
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

// A negative height from the delegate means "not given". The height then comes from the delegate's
// view, else from the style default. In a plain table, a -1 with a 30-point header view gives 30;
// with no view and the title "A" it gives 22. Old title views are deleted first, and views the
// delegate stopped giving are dropped last.
void TableView::Private::querySections()
{
    qDeleteAll(titleViews);
    titleViews.clear();
    sections.clear();
    QList<QWidget *> shownViews;
    const int sectionCount = dataSource ? qMax(0, dataSource->numberOfSectionsInTableView(q)) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        SectionLayout section;
        section.title = dataSource->titleForHeaderInSection(q, s);
        section.headerView = delegate ? delegate->viewForHeaderInSection(q, s) : nullptr;
        section.footerView = delegate ? delegate->viewForFooterInSection(q, s) : nullptr;
        const double headerHeight = delegate ? delegate->heightForHeaderInSection(q, s) : -1;
        const double footerHeight = delegate ? delegate->heightForFooterInSection(q, s) : -1;
        section.headerHeight = headerHeight >= 0 ? headerHeight
                               : section.headerView ? section.headerView->height()
                                                    : defaultHeaderHeight(section.title, s);
        section.footerHeight = footerHeight >= 0 ? footerHeight
                               : section.footerView ? section.footerView->height()
                                                    : defaultFooterHeight();
        for (QWidget *view : {section.headerView.data(), section.footerView.data()}) {
            if (view) {
                adopt(view);
                shownViews.append(view);
            }
        }
        // A title view is made only when the delegate gave no view and the height leaves room. A
        // delegate height of 0 therefore hides a title.
        if (!section.headerView && !section.title.isEmpty() && section.headerHeight > 0)
            section.headerView = makeTitleView(section.title);

        // Negative row counts are treated as empty sections.
        const int rowCount = qMax(0, dataSource->numberOfRowsInSection(q, s));
        section.rowHeights.reserve(rowCount);
        for (int r = 0; r < rowCount; ++r) {
            const double height = delegate ? delegate->heightForRowAtIndexPath(q, IndexPath{s, r}) : -1;
            section.rowHeights.push_back(height >= 0 ? height : rowHeight);
        }
        sections.push_back(std::move(section));
    }
    dropSectionViewsExcept(shownViews);
}

// Stacks the table header, then each section's header, rows and footer, then the table footer.
// With a 100-point table header, a 22-point section header and two 44-point rows, rowTops are 122
// and 166 and rowsBottom is 210. Section headers are positioned by placeFloatingHeaders, because
// they depend on the offset.
void TableView::Private::placeSections()
{
    const double width = q->width();
    double y = 0;
    if (tableHeader) {
        q->setContentFrame(tableHeader, pixelRect(0, 0, width, tableHeader->height()));
        y = tableHeader->height();
    }
    for (SectionLayout &section : sections) {
        section.top = y;
        y += section.headerHeight;
        section.rowTops.resize(section.rowHeights.size());
        for (size_t r = 0; r < section.rowHeights.size(); ++r) {
            section.rowTops[r] = y;
            y += section.rowHeights[r];
        }
        section.rowsBottom = y;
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
    // Width may have changed, so cells already shown are re-framed.
    for (auto &[indexPath, cell] : visible)
        q->setContentFrame(cell, rowRect(indexPath));
    placeFloatingHeaders();
}

void TableView::Private::placeFloatingHeaders()
{
    // Plain tables keep a section's header at the top while the section's rows scroll under it.
    const double pinnedAt = q->contentOffset().y() + q->contentInset().top();
    for (const SectionLayout &section : sections) {
        if (!section.headerView)
            continue;
        double y = section.top;
        if (style == Style::Plain && pinnedAt > y)
            y = qMin(pinnedAt, section.rowsBottom - section.headerHeight);
        q->setContentFrame(section.headerView, pixelRect(0, y, q->width(), section.headerHeight));
        section.headerView->setVisible(section.headerHeight > 0);
        // Raised so rows scrolling underneath stay below the pinned header.
        section.headerView->raise();
    }
}

// Checks against the sections of the last query. rowRect and the row lookups in layoutCells assume
// it holds.
bool TableView::Private::contains(const IndexPath &indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < int(sections.size()) && indexPath.row >= 0
           && indexPath.row < int(sections[indexPath.section].rowHeights.size());
}

QRect TableView::Private::rowRect(const IndexPath &indexPath) const
{
    const SectionLayout &section = sections[indexPath.section];
    return pixelRect(0, section.rowTops[indexPath.row], q->width(), section.rowHeights[indexPath.row]);
}

// First recycles every cell whose row is gone or outside the area, then makes a cell for each
// uncovered row inside it. The area is the viewport widened by layoutMargin on each side.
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
            const SectionLayout &section = sections[it->first.section];
            const double rowTop = section.rowTops[it->first.row];
            keep = rowTop < bottom && rowTop + section.rowHeights[it->first.row] > top;
        }
        if (keep) {
            ++it;
        } else {
            recycle(it->second);
            it = visible.erase(it);
        }
    }
    for (int s = 0; s < int(sections.size()); ++s) {
        const SectionLayout &section = sections[s];
        if (section.rowsBottom <= top || section.top >= bottom)
            continue;
        // The first row whose bottom lies below the top of the area.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top);
        int row = first == section.rowTops.begin() ? 0 : int(first - section.rowTops.begin()) - 1;
        for (; row < int(section.rowTops.size()) && section.rowTops[row] < bottom; ++row) {
            // Skips rows that end at or above top, such as row 0 when the first row lies wholly
            // above the area.
            if (section.rowTops[row] + section.rowHeights[row] <= top)
                continue;
            if (!visible.count(IndexPath{s, row}))
                showCell(IndexPath{s, row});
        }
    }
    laying = false;
}

void TableView::Private::showCell(const IndexPath &indexPath)
{
    // Collects every cell the data source dequeues during this one call. The loop below requeues
    // any that were dequeued but not returned.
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
    // The same cell may also sit in a reuse queue; it must not be handed out twice.
    reuseQueues[cell->reuseIdentifier()].removeAll(cell);

    q->setContentFrame(cell, rowRect(indexPath));
    cell->setSeparatorVisible(separatorStyle == SeparatorStyle::SingleLine);
    // Restores the stored selection without animation, since the selection can outlive the cell
    // that showed it.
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
    // A cell is queued at most once, even if it is recycled twice.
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
    // Plain tables are white, grouped ones light grey.
    setBackgroundColor(style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
}

TableView::~TableView()
{
    // Cleared before the base ScrollView is destroyed, leaving it no delegate to call.
    d->dataSource = nullptr;
    d->delegate = nullptr;
    ScrollView::setDelegate(nullptr);
}

TableView::Style TableView::style() const
{
    return d->style;
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    d->dataSource = dataSource;
    d->loaded = false;
    // A visible table reloads on the next event-loop turn; a hidden one reloads when shown.
    // Several calls in one turn reload only once, because the first reload sets loaded.
    if (isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (!d->loaded)
                reloadData();
        });
    }
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    d->delegate = delegate;
    ScrollView::setDelegate(delegate);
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
    d->factories.insert(reuseIdentifier, std::move(factory));
}

// Takes the most recently queued cell and resets it with prepareForReuse. Otherwise it builds one
// from the registered factory, hidden and parented to the content view. An unknown identifier, or
// a factory that returns null, yields nullptr.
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
    // Every shown cell goes back to a queue, so the data source can dequeue it again for the new
    // layout.
    for (auto &[indexPath, cell] : d->visible)
        d->recycle(cell);
    d->visible.clear();
    d->loaded = true;
    d->querySections();
    // A selection survives a reload only if its index path still exists.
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
    // Before the first load, the new height simply applies when loading happens.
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
    // Only cells on screen change here; cells shown later pick up the style in showCell.
    for (auto &[indexPath, cell] : d->visible)
        cell->setSeparatorVisible(style == SeparatorStyle::SingleLine);
}

bool TableView::allowsSelection() const
{
    return d->allowsSelection;
}

void TableView::setAllowsSelection(bool allows)
{
    // Gates taps only; selectRowAtIndexPath still selects.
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
    if (d->tableHeader && d->tableHeader != view)
        d->tableHeader->hide();
    d->tableHeader = view;
    if (view)
        d->showView(view);
    // Re-places the sections below the new header height.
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
    // A const query may trigger a full reload through const_cast.
    if (!d->loaded)
        const_cast<TableView *>(this)->reloadData();
    return int(d->sections.size());
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(d->sections[section].rowHeights.size());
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
    // Called for its side effect of loading the table.
    numberOfSections();
    if (!d->contains(indexPath))
        return {};
    const SectionLayout &section = d->sections[indexPath.section];
    return QRectF(0, section.rowTops[indexPath.row], width(), section.rowHeights[indexPath.row]);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    numberOfSections();
    for (int s = 0; s < int(d->sections.size()); ++s) {
        const SectionLayout &section = d->sections[s];
        // Skips sections with no rows and points outside a section's rows, so a point on a header
        // or footer gives no index path.
        if (section.rowTops.empty() || point.y() < section.rowTops.front() || point.y() >= section.rowsBottom)
            continue;
        auto after = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y());
        // With rowTops 44, 88, 132 and y 100, upper_bound points at 132 (index 2), so the row is
        // 1.
        return IndexPath{s, int(after - section.rowTops.begin()) - 1};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    return d->selected;
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    // The new selection is stored even when its row has no cell; showCell applies it later.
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
    // Also loads the table through numberOfRowsInSection and rejects rows out of range.
    if (!d->allowsSelection || numberOfRowsInSection(indexPath.section) <= indexPath.row || indexPath.row < 0)
        return;
    // The row stays selected after the delegate call until something deselects it.
    selectRowAtIndexPath(indexPath, false);
    if (d->delegate)
        d->delegate->didSelectRowAtIndexPath(this, indexPath);
}

// Cells and pinned headers follow every offset change once the table has loaded.
void TableView::contentOffsetDidChange()
{
    if (!d->loaded)
        return;
    d->layoutCells();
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

// The first show loads a table that nothing has loaded yet.
void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    if (!d->loaded)
        reloadData();
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    ScrollView::mouseReleaseEvent(event);
    // A release that ended a drag is swallowed by the application event filter and never reaches
    // here, so only clicks select.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Adding the offset turns view coordinates into content coordinates: a click at y 30 with an
    // offset of 200 hits content y 230.
    if (auto indexPath = indexPathForRowAtPoint(event->position() + contentOffset()))
        tapRowAtIndexPath(*indexPath);
}
