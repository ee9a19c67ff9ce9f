/*
 * Loads the screen's view from its interface file, finds the named table and makes the screen its
 * data source and delegate. If no such table exists, it builds a plain one that fills the root.
 * viewWillAppear then insets the table below the navigation bar. registerDefaultCell uses the
 * table, so loadView must have run first.
 */
#include "common/ui/InterfaceTableScreen.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

#include <QVBoxLayout>

InterfaceTableScreen::InterfaceTableScreen(const QString &interfaceName, const QString &tableName)
    : m_interfaceName(interfaceName)
    , m_tableName(tableName)
{
}

void InterfaceTableScreen::loadView()
{
    QWidget *root = loadInterface(m_interfaceName);
    m_mainMenu = outlet<TableView>(m_tableName);
    if (!m_mainMenu) {
        // A file that did not load still gives a working screen.
        m_mainMenu = new TableView(TableView::Style::Plain, root);
        m_mainMenu->setObjectName(m_tableName);
        // The root's own layout is reused if it has one; otherwise a new vertical layout is made.
        // Either way the table fills the root with no margins.
        auto *layout = root->layout() ? root->layout() : new QVBoxLayout(root);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_mainMenu);
    }
    m_mainMenu->setDataSource(this);
    m_mainMenu->setDelegate(this);
}

void InterfaceTableScreen::registerDefaultCell(const QString &reuseIdentifier)
{
    // The identifier is captured by value, so every cell made later carries it after this call has
    // returned.
    m_mainMenu->registerClass(reuseIdentifier, [reuseIdentifier] {
        return new TableViewCell(TableViewCell::Style::Default, reuseIdentifier);
    });
}

void InterfaceTableScreen::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    insetBelowNavigationBar(this, m_mainMenu);
}
