#pragma once

#include "support/ScreenHost.h"
#include "support/ServiceFixture.h"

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

    std::shared_ptr<Screen> root;
    std::unique_ptr<ScreenHost> host;
};
