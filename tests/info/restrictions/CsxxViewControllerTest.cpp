/*
 * Tests the 城市限行 container, which holds three restriction tabs (尾号, 道路 and 车型). Each tab sends its
 * requests the first time it is shown. The test checks the request targets, that each tab keeps
 * its own city choice across tab switches, and that a newly opened container starts all tabs again
 * on the default city 石家庄.
 */
#include "info/restrictions/CsxxViewController.h"

#include "info/restrictions/RestrictionFixture.h"
#include "info/restrictions/XxcxViewController.h"
#include "info/restrictions/XxdlViewController.h"
#include "info/restrictions/XxwhViewController.h"
#include "platform/views/Button.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using CityRestrictionsTest = RestrictionFixture;

std::shared_ptr<CsxxViewController> openContainer(RestrictionFixture &)
{
    // The container is built here but not shown; show() in the test puts it on screen.
    auto container = std::make_shared<CsxxViewController>();
    container->setTitle(QStringLiteral("城市限行"));
    return container;
}

QString cityOf(const std::shared_ptr<Screen> &tab)
{
    auto *restriction = dynamic_cast<CityRestrictionViewController *>(tab.get());
    // Tabs that are not city restriction screens give an empty string.
    return restriction ? restriction->cityButton()->titleForState(Button::State::Normal) : QString();
}

TEST_F(CityRestrictionsTest, TabsLoadWhenFirstShownAndKeepTheirCity)
{
    auto container = openContainer(*this);
    show(container);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("城市限行"));
    const auto &tabs = container->viewControllers();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<XxwhViewController>(tabs[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<XxdlViewController>(tabs[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<XxcxViewController>(tabs[2]), nullptr);
    EXPECT_EQ(container->tabButton(0)->text(), QStringLiteral("限行尾号"));
    EXPECT_EQ(container->tabButton(1)->text(), QStringLiteral("限行道路"));
    EXPECT_EQ(container->tabButton(2)->text(), QStringLiteral("限行车型"));

    ASSERT_TRUE(waitForTarget(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=130")));
    ASSERT_TRUE(waitUntilSettled());
    // Only the first tab has sent a request, so the other two load lazily.
    EXPECT_EQ(targets().size(), 1);

    // Picker row 1 switches the first tab to cityid=131 (唐山).
    ASSERT_TRUE(pick(static_cast<XxwhViewController *>(tabs[0].get())->cityButton(), 1));
    ASSERT_TRUE(waitForTarget(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=131")));

    ASSERT_TRUE(UiDriver::tap(container->tabButton(1)));
    // The road tab sends two requests on its first show; the other two tabs send one each.
    ASSERT_TRUE(waitForTarget(QStringLiteral("/phone/vemo/getLinkage?cityid=130")));
    ASSERT_TRUE(waitForTarget(QStringLiteral("/phone/vemo_xianxing/daolu?aid=540&type=129")));
    ASSERT_TRUE(UiDriver::tap(container->tabButton(2)));
    ASSERT_TRUE(waitForTarget(QStringLiteral("/phone/vemo_xianxing/chexing?cityid=130")));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("城市限行"));

    // Coming back to a tab sends nothing; each tab keeps its own city.
    service().clearRequests();
    ASSERT_TRUE(UiDriver::tap(container->tabButton(0)));
    ASSERT_TRUE(UiDriver::tap(container->tabButton(1)));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(targets().isEmpty());
    // Only the first tab took the city change; the others still show the default.
    EXPECT_EQ((QStringList{cityOf(tabs[0]), cityOf(tabs[1]), cityOf(tabs[2])}), (QStringList{u"唐山"_s, u"石家庄"_s, u"石家庄"_s}));

    // Leaving and opening again starts all three afresh.
    ASSERT_TRUE(UiDriver::tap(container->tabButton(2)));
    ASSERT_TRUE(pick(static_cast<XxcxViewController *>(tabs[2].get())->cityButton(), 4));
    std::weak_ptr<CsxxViewController> first = container;
    pop();
    container.reset();
    ASSERT_TRUE(waitUntil([&] { return first.expired(); }));
    container = openContainer(*this);
    show(container);
    for (const auto &tab : container->viewControllers())
        EXPECT_EQ(cityOf(tab), QStringLiteral("石家庄"));
    // The reopened container starts on its first tab, even though the previous one was left on the
    // third.
    EXPECT_EQ(container->selectedIndex(), 0);
}

} // namespace
