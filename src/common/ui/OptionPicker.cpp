/*
 * Shows a list-selection alert over a copy of the options and holds it in a guarded pointer. Each
 * show hides the previous alert and deletes it later before building the next one. The destructor
 * deletes whichever alert is still alive.
 */
#include "common/ui/OptionPicker.h"

#include "platform/views/Label.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString CellIdentifier = QStringLiteral("CellIdentifier");
}

OptionPicker::~OptionPicker()
{
    // Once the alert is gone the QPointer is null, and deleting a null pointer does nothing.
    delete m_alert.data();
}

ListSelectionAlert *OptionPicker::show(const QStringList &options, std::function<void(int row)> onSelect,
                                       std::function<void()> onCancel)
{
    if (m_alert) {
        // The previous picker may be calling us from its own handler: let it unwind first.
        ListSelectionAlert *previous = m_alert.data();
        previous->hide();
        previous->deleteLater();
    }
    // The picker owns a copy: callers may pass a list that goes out of scope once shown.
    const QStringList list = options;
    auto *alert = new ListSelectionAlert(
        QStringLiteral("Choose an option..."), QStringLiteral("Cancel"), [list] { return int(list.size()); },
        [list](TableView *table, const IndexPath &indexPath) {
            // Dequeues under the identifier registered just after construction. value() gives an
            // empty text for a row past the copy's end.
            TableViewCell *cell = table->dequeueReusableCellWithIdentifier(CellIdentifier);
            cell->textLabel()->setText(list.value(indexPath.row));
            return cell;
        });
    alert->tableView()->registerClass(CellIdentifier, [] {
        return new TableViewCell(TableViewCell::Style::Default, CellIdentifier);
    });
    m_alert = alert;
    alert->setHeight(Height);
    // The guard skips dismiss when the alert is already destroyed; onSelect is still called.
    QPointer<ListSelectionAlert> guard(alert);
    alert->setSelectionHandler([guard, onSelect = std::move(onSelect)](int row) {
        if (guard)
            guard->dismiss();
        if (onSelect)
            onSelect(row);
    });
    // Empty handlers are allowed, because each one is checked before it is called.
    alert->setCompletion([onCancel = std::move(onCancel)] {
        if (onCancel)
            onCancel();
    });
    alert->show();
    return alert;
}

ListSelectionAlert *OptionPicker::alert() const
{
    return m_alert;
}
