/*
 * Shows a modal list as a translucent overlay that fills a host window, with a centred panel that
 * holds a title label, a table and a cancel button. Private is both the table's data source and
 * its delegate: it reads the row count and cells from the caller's callbacks and turns row taps
 * into chooseRow. show() adopts the host window, lays out the panel, saves the keyboard focus,
 * reloads the table and takes focus. chooseRow and cancel each dismiss first and only then run the
 * selection handler or the completion, so either callback may reshow or delete the alert.
 */
#include "platform/lists/ListSelectionAlert.h"

#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/ViewStyle.h"
#include "platform/views/KeyWindow.h"
#include "platform/views/SavedFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <utility>

namespace {

// The panel sits this far inside each edge of the overlay; the title and cancel bands have fixed
// heights, and the panel is never taller than defaultHeight until setHeight changes it.
constexpr int panelMargin = 20;
constexpr int titleHeight = 44;
constexpr int cancelHeight = 44;
constexpr int defaultHeight = 350;

// Tries the key window, then Qt's active window, then the first visible top-level widget that is
// not itself an alert; returns null when none is found.
QWidget *hostWindow()
{
    if (QWidget *key = KeyWindow::current())
        return key;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QList<QWidget *> topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->isVisible() && !widget->inherits("ListSelectionAlert"))
            return widget;
    }
    return nullptr;
}

} // namespace

struct ListSelectionAlert::Private : public TableViewDataSource, public TableViewDelegate
{
    ListSelectionAlert *q = nullptr;
    QString title;
    RowCount rowCount;
    CellForRow cellForRow;
    std::function<void(int)> selectionHandler;
    std::function<void()> completion;
    QWidget *panel = nullptr;
    Label *titleLabel = nullptr;
    TableView *table = nullptr;
    Button *cancelButton = nullptr;
    int height = defaultHeight;
    // Set by show and cleared by dismiss; chooseRow and cancel do nothing while it is false, so a
    // second queued tap after the first choice is ignored.
    bool shown = false;
    // Where the keyboard was before the alert took it; it goes back there when the alert closes.
    SavedFocus previousFocus;

    // A missing callback gives an empty list, and a negative count is clamped to zero.
    int numberOfRowsInSection(TableView *, int) override { return rowCount ? qMax(0, rowCount()) : 0; }

    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        return cellForRow ? cellForRow(tableView, indexPath) : nullptr;
    }

    void didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // Out of the table's own event handling: the handler may well delete this alert.
        const int row = indexPath.row;
        // q is the timer's context, so Qt drops the call if the alert is deleted first.
        QTimer::singleShot(0, q, [this, row] { q->chooseRow(row); });
    }

    void layout();
    void moveCurrentRow(int step);
    void giveBackFocus();
};

// Example: in a 320×568 overlay with height 350, the panel is 280 wide and min(350, 528) = 350
// tall at y = (568 − 350) / 2 = 109, and the table gets 350 − 44 − 44 = 262. In an overlay 300
// tall, the panel shrinks to 260.
void ListSelectionAlert::Private::layout()
{
    const int width = qMax(0, q->width() - 2 * panelMargin);
    const int panelHeight = qMin(height, qMax(0, q->height() - 2 * panelMargin));
    panel->setGeometry(panelMargin, (q->height() - panelHeight) / 2, width, panelHeight);
    titleLabel->setGeometry(0, 0, width, titleHeight);
    table->setGeometry(0, titleHeight, width, qMax(0, panelHeight - titleHeight - cancelHeight));
    cancelButton->setGeometry(0, panelHeight - cancelHeight, width, cancelHeight);
}

// Only section 0 is used. With no selection, any step selects row 0. Otherwise the row is clamped,
// so with 5 rows a step down from row 4 stays on 4.
void ListSelectionAlert::Private::moveCurrentRow(int step)
{
    const int count = numberOfRowsInSection(table, 0);
    if (count == 0)
        return;
    const std::optional<IndexPath> current = table->indexPathForSelectedRow();
    const int row = current ? qBound(0, current->row + step, count - 1) : 0;
    table->selectRowAtIndexPath(IndexPath{0, row}, false);
    // Keep the row in sight, as a desktop list does.
    const QRectF rect = table->rectForRowAtIndexPath(IndexPath{0, row});
    // Scrolls up so the row's top is at the top of the table, or down so its bottom is at the
    // bottom; a row already in sight leaves the offset alone.
    const double top = table->contentOffset().y();
    if (rect.top() < top)
        table->setContentOffset(QPointF(0, rect.top()));
    else if (rect.bottom() > top + table->height())
        table->setContentOffset(QPointF(0, rect.bottom() - table->height()));
}

// Leaves previousFocus empty, so the next show() captures the focus anew.
void ListSelectionAlert::Private::giveBackFocus()
{
    // Before the alert hides, which would hand the keyboard along the tab order.
    std::exchange(previousFocus, {}).giveBack(q);
}

// Has no parent until show() finds a host window, and stays hidden until then.
ListSelectionAlert::ListSelectionAlert(const QString &title, const QString &cancelButtonTitle,
                                       RowCount rowCount, CellForRow cellForRow)
    : QWidget(nullptr)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->title = title;
    d->rowCount = std::move(rowCount);
    d->cellForRow = std::move(cellForRow);
    setObjectName(QStringLiteral("listSelectionAlert"));
    // Takes the keyboard while shown: Escape cancels, the arrows and Return choose.
    setFocusPolicy(Qt::StrongFocus);

    d->panel = new QWidget(this);
    d->panel->setObjectName(QStringLiteral("listSelectionPanel"));
    ViewStyle::setBackgroundColor(d->panel, QColor(247, 247, 247));

    d->titleLabel = new Label(d->panel);
    d->titleLabel->setObjectName(QStringLiteral("listSelectionTitle"));
    d->titleLabel->setTextAlignment(Qt::AlignCenter);
    d->titleLabel->setFontSize(17);
    d->titleLabel->setText(title);

    d->table = new TableView(TableView::Style::Plain, d->panel);
    d->table->setObjectName(QStringLiteral("listSelectionTable"));
    d->table->setDataSource(d.get());
    d->table->setDelegate(d.get());

    d->cancelButton = new Button(d->panel);
    d->cancelButton->setObjectName(QStringLiteral("listSelectionCancel"));
    d->cancelButton->setTitle(cancelButtonTitle);
    d->cancelButton->setTitleColor(QColor(0, 122, 255));
    connect(d->cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });

    hide();
}

ListSelectionAlert::~ListSelectionAlert()
{
    // The table goes with this widget; it must not ask the callbacks on its way out.
    d->table->setDataSource(nullptr);
    d->table->setDelegate(nullptr);
}

QString ListSelectionAlert::title() const
{
    return d->title;
}

TableView *ListSelectionAlert::tableView() const
{
    return d->table;
}

void ListSelectionAlert::setHeight(int height)
{
    d->height = height;
    d->layout();
}

void ListSelectionAlert::setSelectionHandler(std::function<void(int)> handler)
{
    d->selectionHandler = std::move(handler);
}

void ListSelectionAlert::setCompletion(std::function<void()> completion)
{
    d->completion = std::move(completion);
}

void ListSelectionAlert::show()
{
    // With no host window, the alert keeps no parent and takes a fixed phone-sized frame.
    QWidget *host = hostWindow();
    if (host && parentWidget() != host)
        setParent(host);
    if (host)
        setGeometry(host->rect());
    else
        resize(320, 568);
    d->layout();
    // A second show() without a dismiss keeps the focus saved by the first one, not the alert
    // itself.
    if (d->previousFocus.isEmpty())
        d->previousFocus = SavedFocus::inside(parentWidget(), this);
    d->shown = true;
    QWidget::show();
    raise();
    // Starts at the top and reloads, so the callbacks' current count and cells are read on every
    // show.
    d->table->setContentOffset(QPointF(0, 0));
    d->table->reloadData();
    setFocus(Qt::OtherFocusReason);
}

void ListSelectionAlert::dismiss()
{
    d->shown = false;
    d->giveBackFocus();
    hide();
    // Clears the selection, so the arrows start from row 0 the next time the alert is shown.
    if (std::optional<IndexPath> current = d->table->indexPathForSelectedRow())
        d->table->deselectRowAtIndexPath(*current, false);
}

bool ListSelectionAlert::isShown() const
{
    return d->shown;
}

void ListSelectionAlert::chooseRow(int row)
{
    if (!d->shown)
        return;
    // Dismissed before the handler runs, so the handler may show this alert again or delete it.
    dismiss();
    // Copied first: the handler may delete this alert.
    auto handler = d->selectionHandler;
    if (handler)
        handler(row);
}

void ListSelectionAlert::cancel()
{
    if (!d->shown)
        return;
    dismiss();
    // Copied before the call for the same reason as the selection handler.
    auto completion = d->completion;
    if (completion)
        completion();
}

void ListSelectionAlert::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->layout();
}

void ListSelectionAlert::mousePressEvent(QMouseEvent *event)
{
    // The dimmed backdrop takes every touch outside the panel: the alert is modal.
    event->accept();
}

void ListSelectionAlert::keyPressEvent(QKeyEvent *event)
{
    // Modal: no key reaches the screen beneath.
    event->accept();
    if (!d->shown)
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        break;
    case Qt::Key_Up:
        d->moveCurrentRow(-1);
        break;
    case Qt::Key_Down:
        d->moveCurrentRow(1);
        break;
    // Only acts when a row is selected; Return with no selection does nothing.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a tap on the row: the choice runs once this key is handled, so its handler may drop the alert.
        if (std::optional<IndexPath> current = d->table->indexPathForSelectedRow())
            d->didSelectRowAtIndexPath(d->table, *current);
        break;
    default:
        break;
    }
}

void ListSelectionAlert::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Dims whatever is beneath with black at alpha 102 of 255.
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}
