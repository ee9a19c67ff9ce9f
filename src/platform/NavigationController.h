#pragma once

#include "Screen.h"

#include <memory>
#include <vector>

class NavigationBar;
class QStackedWidget;

// The one navigation stack. Its view is the bar over a stack of screen views. A translucent bar
// (the default) lies over the top 64 points of the screen's view; an opaque one pushes the view
// below it.
class NavigationController : public Screen
{
    Q_OBJECT
public:
    explicit NavigationController(std::shared_ptr<Screen> root);
    ~NavigationController() override;

    void pushViewController(std::shared_ptr<Screen> controller, bool animated);
    std::shared_ptr<Screen> popViewController(bool animated);

    std::shared_ptr<Screen> topViewController() const;
    const std::vector<std::shared_ptr<Screen>> &viewControllers() const;

    NavigationBar *navigationBar();

    void loadView() override;

Q_SIGNALS:
    // After a push or pop has been carried out (the animation may still run).
    void stackChanged();

private:
    std::vector<std::shared_ptr<Screen>> m_stack;
    NavigationBar *m_bar = nullptr;
    QStackedWidget *m_pages = nullptr;
};
