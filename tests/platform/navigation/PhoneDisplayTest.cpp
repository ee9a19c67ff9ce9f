#include "support/ScopedEnvironment.h"
#include "support/WindowHost.h"

#include "platform/core/SystemLog.h"
#include "platform/navigation/TableViewController.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/Screen.h"
#include "platform/navigation/Window.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The display is read when the main window is made; the tests here make one under a setting of
// their own, so at the end the display is read again under the setting the process had.
class PhoneDisplayTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        environment.restore();
        PhoneDisplay::read();
    }

    ScopedEnvironment environment;
};

TEST_F(PhoneDisplayTest, TheWindowReadsTheModeAndIsTheScreenInPoints)
{
    struct Case
    {
        const char *setting;
        QSize pixels;
        double scale;
        QRectF bounds;
    };
    const Case cases[] = {
        {"", QSize(640, 1136), 2, QRectF(0, 0, 320, 568)},
        {"750x1334@2", QSize(750, 1334), 2, QRectF(0, 0, 375, 667)},
        {"1242x2208@3", QSize(1242, 2208), 3, QRectF(0, 0, 414, 736)},
        {"320x480", QSize(320, 480), 1, QRectF(0, 0, 320, 480)},
        {"garbage", QSize(640, 1136), 2, QRectF(0, 0, 320, 568)},
        {"0x100@2", QSize(640, 1136), 2, QRectF(0, 0, 320, 568)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        environment.set("TAVRIN_DISPLAY_MODE", c.setting);
        const Window window;
        EXPECT_EQ(PhoneDisplay::currentModeSize(), c.pixels);
        EXPECT_DOUBLE_EQ(PhoneDisplay::scale(), c.scale);
        EXPECT_EQ(PhoneDisplay::bounds(), c.bounds);
        EXPECT_EQ(window.size(), c.bounds.size().toSize());
    }
}

// Every screen asks for the display when its view loads, and layouts ask again: a bad setting is
// still said only once, and every screen gets the default.
TEST_F(PhoneDisplayTest, ABadModeIsSaidOnceHoweverManyScreensAsk)
{
    environment.set("TAVRIN_DISPLAY_MODE", "abc");
    const SystemLog::Capture log;
    const WindowHost host(std::make_shared<Screen>());
    for (int i = 0; i < 10; ++i) {
        auto plain = std::make_shared<Screen>();
        auto table = std::make_shared<TableViewController>();
        EXPECT_EQ(plain->view()->size(), QSize(320, 568));
        EXPECT_EQ(table->view()->size(), QSize(320, 568));
        EXPECT_EQ(PhoneDisplay::bounds(), QRectF(0, 0, 320, 568));
    }
    EXPECT_EQ(host.window()->size(), QSize(320, 568));
    const QStringList said = log.lines().filter(QStringLiteral("display mode"));
    EXPECT_EQ(said.join(QLatin1Char('\n')).toStdString(), "ignoring display mode \"abc\"");
}

// A screen opened later takes the size the window was made with, not a setting changed since.
TEST_F(PhoneDisplayTest, ScreensOpenedLaterKeepTheModeReadAtStart)
{
    environment.set("TAVRIN_DISPLAY_MODE", "750x1334@2");
    const WindowHost host(std::make_shared<Screen>());
    environment.set("TAVRIN_DISPLAY_MODE", "1242x2208@3");
    auto later = std::make_shared<TableViewController>();
    EXPECT_EQ(later->view()->size(), QSize(375, 667));
    EXPECT_EQ(later->view()->size(), host.window()->size());
    EXPECT_EQ(PhoneDisplay::currentModeSize(), QSize(750, 1334));
}

}
