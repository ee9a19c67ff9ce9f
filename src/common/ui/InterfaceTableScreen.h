#pragma once

#include "platform/navigation/Screen.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>
#include <QString>

// A screen whose view comes from an interface file holding a table view ("mainMenu" unless the
// screen names another), with the screen as the table's data source and delegate. The table's
// content starts below the navigation bar while the bar is translucent and lies over it.
class InterfaceTableScreen : public Screen, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit InterfaceTableScreen(const QString &interfaceName, const QString &tableName = QStringLiteral("mainMenu"));

    void loadView() override;
    void viewWillAppear(bool animated) override;

    TableView *mainMenu() const { return m_mainMenu; }

protected:
    // Cells of the default style under the identifier always come from the table.
    void registerDefaultCell(const QString &reuseIdentifier);

private:
    QString m_interfaceName;
    QString m_tableName;
    QPointer<TableView> m_mainMenu;
};
