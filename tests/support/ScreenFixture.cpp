#include "support/ScreenFixture.h"

#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/core/RunLoop.h"
#include "platform/network/UrlConnection.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

void ScreenFixture::SetUp()
{
    ServiceFixture::SetUp();
    root = std::make_shared<Screen>();
    host = std::make_unique<WindowHost>(root);
}

void ScreenFixture::TearDown()
{
    dismissAlerts();
    releaseScreens();
    host.reset();
    root.reset();
    // A delayed call of a screen (a refresh about to be sent) or a URL connection, both of which
    // hold their screen, would run in the next test and show its failure there: they go with it.
    RunLoop::cancelAll();
    UrlConnection::cancelAll();
    // Screens the window let go are deleted later: they go before the service does.
    EXPECT_TRUE(waitForPostedEvents());
    ServiceFixture::TearDown();
}

void ScreenFixture::pushScreen(const std::shared_ptr<Screen> &screen, const QString &title)
{
    if (!title.isNull())
        screen->setTitle(title);
    NavigationController *navigation = host->navigation();
    const std::shared_ptr<Screen> below = navigation->topViewController();
    navigation->pushViewController(screen, true);
    if (below)
        below->navigationItem()->setBackBarButtonItem(new BarButtonItem(QString()));
    EXPECT_TRUE(waitOnTop(screen));
}

::testing::AssertionResult ScreenFixture::waitOnTop(const std::shared_ptr<Screen> &screen, int timeoutMs)
{
    if (waitUntil([&] { return UiDriver::topScreen() == screen; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen is not on top after " << timeoutMs << " ms";
}

::testing::AssertionResult ScreenFixture::waitForTransition(int timeoutMs)
{
    // The slide is a curtain over the pages, deleted once its animation finished.
    const auto sliding = [] {
        Window *window = Window::keyWindow();
        return window && window->findChild<QWidget *>(QStringLiteral("navigationTransition")) != nullptr;
    };
    if (waitUntil([&] { return !sliding(); }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the navigation still slides after " << timeoutMs << " ms";
}

void ScreenFixture::dismissAlerts()
{
    while (UiDriver::visibleAlert()) {
        if (!UiDriver::tapAlertButton(0))
            return;
    }
}
