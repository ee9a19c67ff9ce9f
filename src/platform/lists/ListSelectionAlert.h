#pragma once

#include "platform/lists/IndexPath.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class TableView;
class TableViewCell;

// A modal list in the key window: a title, a table of rows read through callbacks each time it lays
// out, and a cancel button. Choosing a row calls the selection callback; only "cancel" runs the
// completion. The keyboard works as in a desktop list: the arrows move through the rows, Return
// chooses the current one, Escape cancels; once it closes, the keyboard is back where it was.
// Object names: "listSelectionTitle", "listSelectionTable", "listSelectionCancel".
class ListSelectionAlert : public QWidget
{
    Q_OBJECT
public:
    using RowCount = std::function<int()>;
    using CellForRow = std::function<TableViewCell *(TableView *, const IndexPath &)>;

    ListSelectionAlert(const QString &title, const QString &cancelButtonTitle, RowCount rowCount,
                       CellForRow cellForRow);
    ~ListSelectionAlert() override;

    QString title() const;
    TableView *tableView() const;

    void setHeight(int height);
    void setSelectionHandler(std::function<void(int row)> handler);
    void setCompletion(std::function<void()> completion);

    void show();
    void dismiss();
    bool isShown() const;

    // What a user's tap does; tests use them too.
    void chooseRow(int row);
    void cancel();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
