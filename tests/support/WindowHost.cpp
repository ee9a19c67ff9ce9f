/*
 * Builds a shown key window whose root is a navigation controller over the given screen. The
 * destructor releases the controller and then the window.
 */
#include "support/WindowHost.h"

#include "support/WaitUntil.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"

WindowHost::WindowHost(std::shared_ptr<Screen> root)
    : m_window(std::make_unique<Window>())
    , m_navigation(std::make_shared<NavigationController>(std::move(root)))
{
    m_window->setWindowTitle(QStringLiteral("Tavrin"));
    m_window->setRootViewController(m_navigation);
    m_window->makeKeyAndVisible();
}

WindowHost::~WindowHost()
{
    m_navigation.reset();
    m_window.reset();
    // One event-loop turn delivers the deferred deletions left by the released controller and
    // window before the destructor returns.
    spinEventLoop();
}

Window *WindowHost::window() const
{
    return m_window.get();
}

NavigationController *WindowHost::navigation() const
{
    return m_navigation.get();
}

std::shared_ptr<NavigationController> WindowHost::navigationShared() const
{
    return m_navigation;
}
