#include "support/ScopedEnvironment.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include "app/AppDelegate.h"
#include "app/MainInterface.h"
#include "home/ViewController.h"
#include "info/accident/SgclViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Each test runs in a process of its own, so "before launch" really is before it.
TEST(AppDelegateTest, ScreenSizeIsZeroBeforeLaunchAndThePointsAfterIt)
{
    EXPECT_EQ(AppDelegate::getScreenWidth(), 0.0);
    EXPECT_EQ(AppDelegate::getScreenHeight(), 0.0);

    AppDelegate delegate;
    EXPECT_TRUE(delegate.didFinishLaunchingWithOptions(qApp, {}));
    EXPECT_EQ(AppDelegate::getScreenWidth(), 320.0);
    EXPECT_EQ(AppDelegate::getScreenHeight(), 568.0);
}

// The start as the program makes it: the window, then launch, under a display mode changed later.
TEST(AppDelegateTest, LaunchReadsTheConfiguredDisplayModeOnceAndKeepsIt)
{
    AppDelegate delegate;
    {
        ScopedEnvironment mode("TAVRIN_DISPLAY_MODE", "750x1334@2");
        delegate.window = MainInterface::build();
        delegate.didFinishLaunchingWithOptions(qApp, {});
    }
    EXPECT_EQ(AppDelegate::getScreenWidth(), 375.0);
    EXPECT_EQ(AppDelegate::getScreenHeight(), 667.0);

    // Other transitions change nothing.
    delegate.applicationWillResignActive(qApp);
    delegate.applicationDidEnterBackground(qApp);
    delegate.applicationWillEnterForeground(qApp);
    delegate.applicationDidBecomeActive(qApp);
    EXPECT_EQ(AppDelegate::getScreenWidth(), 375.0);
    EXPECT_EQ(AppDelegate::getScreenHeight(), 667.0);

    // A screen sized by the launch values and one sized by the screen's bounds, both opened after
    // the setting changed, are the window's size.
    ScopedEnvironment later("TAVRIN_DISPLAY_MODE", "1242x2208@3");
    auto byLaunchValues = std::make_shared<SgclViewController>();
    byLaunchValues->view();
    byLaunchValues->viewWillAppear(false);
    auto byBounds = std::make_shared<Screen>();
    EXPECT_EQ(delegate.window->size(), QSize(375, 667));
    EXPECT_EQ(byLaunchValues->view()->size(), delegate.window->size());
    EXPECT_EQ(byBounds->view()->size(), delegate.window->size());

    byLaunchValues.reset();
    delegate.window.reset();
    spinEventLoop();
    // Later tests in this process see the display of the process's own setting.
    later.restore();
    PhoneDisplay::read();
}

TEST(AppDelegateTest, BaseAddressesComeFromTheSettings)
{
    EXPECT_TRUE(AppDelegate::getWebDomainName().startsWith(QStringLiteral("http://")));
    EXPECT_FALSE(AppDelegate::getWebDomainName().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(AppDelegate::getAppApiDomainName().startsWith(QStringLiteral("http://")));
    EXPECT_FALSE(AppDelegate::connectionTestHost().isEmpty());

    ScopedEnvironment web("TAVRIN_WEB_DOMAIN_NAME", "http://127.0.0.1:8080/");
    ScopedEnvironment api("TAVRIN_APP_API_DOMAIN_NAME", "http://10.0.0.1");
    ScopedEnvironment host("TAVRIN_CONNECTION_TEST_HOST", "127.0.0.1");
    EXPECT_EQ(AppDelegate::getWebDomainName(), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(AppDelegate::getAppApiDomainName(), QStringLiteral("http://10.0.0.1"));
    EXPECT_EQ(AppDelegate::connectionTestHost(), QStringLiteral("127.0.0.1"));
}

TEST(MainInterfaceTest, AWindowTitledTavrinWithTheHomeMenuAtTheRootOfTheStack)
{
    std::unique_ptr<Window> window = MainInterface::build();
    window->makeKeyAndVisible();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavrin"));
    EXPECT_EQ(window->size(), QSize(320, 568));

    auto *navigation = dynamic_cast<NavigationController *>(window->rootViewController().get());
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<ViewController>(UiDriver::topScreen()), nullptr);
    EXPECT_TRUE(UiDriver::topScreen()->view()->isVisible());
    window.reset();
    spinEventLoop();
}

}
