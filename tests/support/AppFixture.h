#pragma once

#include "support/WindowHost.h"
#include "platform/navigation/Screen.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>
#include <memory>

// A test fixture that shows a root screen the way the app does (see WindowHost).
class AppFixture : public ::testing::Test
{
protected:
    // Builds the window around the root screen and returns the root.
    template <typename T>
    std::shared_ptr<T> show(std::shared_ptr<T> root)
    {
        host = std::make_unique<WindowHost>(root);
        return root;
    }

    void TearDown() override
    {
        host.reset();
        spinEventLoop();
    }

    std::unique_ptr<WindowHost> host;
};
