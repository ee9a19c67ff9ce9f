#pragma once

#include <memory>

class NavigationController;
class Screen;
class Window;

// The app's shape around one screen: a shown key Window whose root is a NavigationController
// holding the given root screen. Destroying the host lets released screens go before it returns.
class WindowHost
{
public:
    explicit WindowHost(std::shared_ptr<Screen> root);
    ~WindowHost();

    Window *window() const;
    NavigationController *navigation() const;
    std::shared_ptr<NavigationController> navigationShared() const;

private:
    std::unique_ptr<Window> m_window;
    std::shared_ptr<NavigationController> m_navigation;
};
