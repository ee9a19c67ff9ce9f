#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/views/ScrollView.h"

#include <QColor>
#include <functional>
#include <memory>
#include <optional>

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A list of rows in sections, laid out in points, scrolling vertically. Cells are recycled through
// reuse identifiers: a cell that scrolls out of sight goes back to the queue of its identifier.
// Section titles are shown the same way, so a list of any length costs views only for what is in
// sight.
class TableView : public ScrollView
{
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const;

    // Neither is owned; one that is destroyed is forgotten, and never called again.
    void setDataSource(TableViewDataSource *dataSource);
    void setDelegate(TableViewDelegate *delegate);
    TableViewDataSource *dataSource() const;
    TableViewDelegate *tableDelegate() const;

    // A registered identifier always gives a cell: a free one or a new one from the factory.
    void registerClass(const QString &reuseIdentifier, std::function<TableViewCell *()> factory);
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &reuseIdentifier);

    void reloadData();

    double rowHeight() const;
    void setRowHeight(double height);
    void setSeparatorStyle(SeparatorStyle style);
    void setAllowsSelection(bool allows);
    void setBackgroundColor(const QColor &color);

    // Views above the first section and below the last one; the table takes ownership.
    QWidget *tableHeaderView() const;
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const;
    void setTableFooterView(QWidget *view);

    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const; // visible cells only
    QList<TableViewCell *> visibleCells() const;
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    QRectF rectForHeaderInSection(int section) const; // where the header rests, unpinned
    // A view of the delegate, or the title's view while the section is in sight; else null.
    QWidget *headerViewForSection(int section) const;
    // The row at a point in content coordinates, if any.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF &point) const;
    bool allowsSelection() const;
    SeparatorStyle separatorStyle() const;

    std::optional<IndexPath> indexPathForSelectedRow() const;
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

protected:
    void contentOffsetDidChange() override;
    void contentInsetDidChange() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableViewDataSource;
    friend class TableViewDelegate;
    friend class TableViewTestAccess;

    // A user tap on a row: selects it and tells the delegate.
    void tapRowAtIndexPath(const IndexPath &indexPath);
    // From the destructors of the data source and the delegate: no reload, nothing called.
    void forgetDataSource(const TableViewDataSource *dataSource);
    void forgetDelegate(const TableViewDelegate *delegate);

    struct Private;
    std::unique_ptr<Private> d;
};
