/*
 * Implements the screen base class. The view is built on the first call to view(): by the
 * subclass's loadView, or by the default blank phone-sized widget when that sets none. It is then
 * named and given viewDidLoad. setTitle pushes the title into both the navigation item and the tab
 * bar item. Container pointers are QPointers set by the containers. The screen deletes its view
 * when destroyed.
 */
#include "platform/navigation/Screen.h"

#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/navigation/TabBarController.h"
#include "platform/navigation/TabBarItem.h"

#include <utility>

Screen::Screen()
    : m_navigationItem(new NavigationItem(this))
{
}

Screen::~Screen()
{
    // The view may still be shown by a container that outlives this screen.
    delete m_view.data();
}

QWidget *Screen::view()
{
    if (!m_viewLoaded) {
        // Set before loadView, so a loadView or viewDidLoad that calls view() again doesn't
        // recurse. It is never cleared: a view deleted later is not rebuilt, and view() then
        // returns null.
        m_viewLoaded = true;
        loadView();
        if (!m_view)
            Screen::loadView();
        if (m_view->objectName().isEmpty())
            m_view->setObjectName(QString::fromLatin1(metaObject()->className()));
        viewDidLoad();
    }
    return m_view;
}

bool Screen::isViewLoaded() const
{
    return m_viewLoaded && m_view;
}

QString Screen::title() const
{
    return m_title;
}

void Screen::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_navigationItem->setTitle(title);
    tabBarItem()->setTitle(title);
    Q_EMIT titleChanged(title);
}

NavigationItem *Screen::navigationItem()
{
    return m_navigationItem;
}

TabBarItem *Screen::tabBarItem()
{
    // Made on first use and seeded with the current title; setTitle calls this, so each titled
    // screen has one.
    if (!m_tabBarItem) {
        m_tabBarItem = new TabBarItem(this);
        m_tabBarItem->setTitle(m_title);
    }
    return m_tabBarItem;
}

NavigationController *Screen::navigationController() const
{
    if (m_navigationController)
        return m_navigationController;
    // A tab screen belongs to its container's navigation stack.
    if (m_tabBarController)
        return m_tabBarController->navigationController();
    return nullptr;
}

TabBarController *Screen::tabBarController() const
{
    return m_tabBarController;
}

void Screen::loadView()
{
    auto *view = new QWidget;
    view->resize(PhoneDisplay::bounds().size().toSize());
    setView(view);
}

void Screen::viewDidLoad() {}
void Screen::viewWillAppear(bool) {}
void Screen::viewDidAppear(bool) {}
void Screen::viewWillDisappear(bool) {}
void Screen::viewDidDisappear(bool) {}
void Screen::didReceiveMemoryWarning() {}

void Screen::setNavigationController(NavigationController *controller)
{
    m_navigationController = controller;
}

void Screen::setTabBarController(TabBarController *controller)
{
    m_tabBarController = controller;
}

void Screen::keepFocusWhileCovered()
{
    m_coveredFocus = isViewLoaded() ? SavedFocus::inside(m_view) : SavedFocus();
}

void Screen::giveBackFocus()
{
    std::exchange(m_coveredFocus, {}).restore();
}

void Screen::setView(QWidget *view)
{
    if (view == m_view)
        return;
    // Any previous view is deleted, so only the last view set survives.
    delete m_view.data();
    m_view = view;
}

QWidget *Screen::loadInterface(const QString &name)
{
    m_interfaceName = name;
    QWidget *root = InterfaceOutlets::load(name);
    if (!root)
        root = new QWidget;
    setView(root);
    return root;
}
