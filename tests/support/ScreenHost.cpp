/*
 * Keeps a key, visible window showing a navigation controller rooted at the given screen for the
 * host's lifetime.
 */
#include "support/ScreenHost.h"

#include "support/WaitUntil.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"

ScreenHost::ScreenHost(std::shared_ptr<Screen> root)
    : m_window(std::make_unique<Window>())
    , m_navigation(std::make_shared<NavigationController>(std::move(root)))
{
    m_window->setWindowTitle(QStringLiteral("Tavrin"));
    m_window->setRootViewController(m_navigation);
    m_window->makeKeyAndVisible();
}

ScreenHost::~ScreenHost()
{
    // The navigation is released before the window, then the event loop is spun so that work
    // posted during teardown runs before the destructor returns.
    m_navigation.reset();
    m_window.reset();
    spinEventLoop();
}

Window *ScreenHost::window() const
{
    return m_window.get();
}

NavigationController *ScreenHost::navigation() const
{
    return m_navigation.get();
}

std::shared_ptr<NavigationController> ScreenHost::navigationShared() const
{
    return m_navigation;
}
