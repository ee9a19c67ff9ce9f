#pragma once

#include "support/WindowHost.h"
#include "support/ServiceFixture.h"

#include <QString>
#include <memory>

class Screen;

// A test of screens against the stand-in, in the app's shape: a shown window whose navigation
// stack starts at an empty root screen. At the end, alerts left open are dismissed and the
// test's screens released before the window and the service go.
class ScreenFixture : public ServiceFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Releases the screens the test holds; called before the window goes.
    virtual void releaseScreens() {}

    // Opens the screen the way one screen opens the next in the app (pushed animated, the
    // screen below leaving an empty back button title), titled when a title is given, and
    // waits until it is on top.
    template <typename T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen, const QString &title = QString())
    {
        pushScreen(screen, title);
        return screen;
    }
    // Waits until the screen is the one on top (after a push or pop made another way).
    static ::testing::AssertionResult waitOnTop(const std::shared_ptr<Screen> &screen, int timeoutMs = 60000);
    // Waits until the navigation's slide from one screen to the next has played out.
    static ::testing::AssertionResult waitForTransition(int timeoutMs = 60000);
    // Dismisses every alert shown, the newest first.
    static void dismissAlerts();

    std::shared_ptr<Screen> root;
    std::unique_ptr<WindowHost> host;

private:
    void pushScreen(const std::shared_ptr<Screen> &screen, const QString &title);
};
