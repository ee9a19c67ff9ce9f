#include "support/ScreenFixture.h"

#include "platform/Screen.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

void ScreenFixture::SetUp()
{
    ServiceFixture::SetUp();
    root = std::make_shared<Screen>();
    host = std::make_unique<ScreenHost>(root);
}

void ScreenFixture::TearDown()
{
    while (UiDriver::visibleAlert())
        UiDriver::tapAlertButton(0);
    releaseScreens();
    host.reset();
    root.reset();
    spinEventLoop(10);
    ServiceFixture::TearDown();
}
