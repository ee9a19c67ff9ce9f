#pragma once

#include "platform/interface/InterfaceOutlets.h"
#include "platform/views/SavedFocus.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

// One screen (the platform's view controller). Screens are shared objects, always made with
// std::make_shared: the navigation stack, a tab container or an opener holds them, and a pending
// request or delayed call may hold one too.
// The view is built the first time it is asked for; viewDidLoad runs exactly once then.
class Screen : public QObject, public std::enable_shared_from_this<Screen>
{
    Q_OBJECT
public:
    Screen();
    ~Screen() override;

    QWidget *view();
    bool isViewLoaded() const;

    QString title() const;
    void setTitle(const QString &title);

    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    virtual void loadView();
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void didReceiveMemoryWarning();

    // Used by the containers only.
    void setNavigationController(NavigationController *controller);
    void setTabBarController(TabBarController *controller);
    // Used by the navigation stack: where the keyboard was in this screen's view as another screen
    // covered it, given back as the user left it when this screen is on top again.
    void keepFocusWhileCovered();
    void giveBackFocus();

Q_SIGNALS:
    void titleChanged(const QString &title);

protected:
    // Replaces the default view; meant for loadView overrides.
    void setView(QWidget *view);
    // Makes the top-level widget of the interface file ":/ui/<name>.ui" the view, and returns it.
    // A file that is missing or does not load gives an empty view, and is reported as an outlet is.
    QWidget *loadInterface(const QString &name);
    // The widget of that kind and name in the view; null, and reported, when it is not there.
    template <typename T>
    T *outlet(const QString &objectName) const
    {
        return InterfaceOutlets::find<T>(m_view.data(), m_interfaceName, objectName);
    }

    template <typename T>
    std::shared_ptr<T> sharedSelf()
    {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    QPointer<QWidget> m_view;
    QString m_interfaceName;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    QPointer<NavigationController> m_navigationController;
    QPointer<TabBarController> m_tabBarController;
    SavedFocus m_coveredFocus;
    bool m_viewLoaded = false;
};
