/*
 * Builds a root widget holding one table in a margin-free layout, with this screen as the table's
 * data source and delegate. On appearing, the table is inset below the navigation bar, and any
 * leftover row selection may be cleared.
 */
#include "platform/navigation/TableViewController.h"

#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/NavigationBarInsets.h"

#include <QVBoxLayout>

TableViewController::TableViewController(TableView::Style style)
    : m_style(style)
{
}

TableViewController::~TableViewController()
{
    // The view, and the table in it, outlive this part of the object while Screen tears down.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

TableView *TableViewController::tableView() const
{
    return m_tableView;
}

bool TableViewController::clearsSelectionOnViewWillAppear() const
{
    return m_clearsSelectionOnViewWillAppear;
}

void TableViewController::setClearsSelectionOnViewWillAppear(bool clears)
{
    m_clearsSelectionOnViewWillAppear = clears;
}

void TableViewController::loadView()
{
    auto *root = new QWidget;
    // The root starts at the phone display's size, before any container resizes it.
    root->resize(PhoneDisplay::bounds().size().toSize());
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new TableView(m_style, root);
    layout->addWidget(m_tableView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    setView(root);
}

void TableViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    if (!m_tableView)
        return;
    // Runs on every appearance, and before the selection check, so the inset applies even when
    // clearing is off.
    insetBelowNavigationBar(this, m_tableView);
    if (!m_clearsSelectionOnViewWillAppear)
        return;
    // Deselects only when a row is still selected; the animated flag is passed through.
    if (const auto selected = m_tableView->indexPathForSelectedRow())
        m_tableView->deselectRowAtIndexPath(*selected, animated);
}

int TableViewController::numberOfRowsInSection(TableView *, int)
{
    // The default has zero rows, so cellForRowAtIndexPath is never asked for a cell until a
    // subclass overrides both.
    return 0;
}

TableViewCell *TableViewController::cellForRowAtIndexPath(TableView *, const IndexPath &)
{
    return nullptr;
}
