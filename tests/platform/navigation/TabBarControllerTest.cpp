/*
 * Tests a tab container that loads each tab's view only the first time its tab is selected, and
 * that lets go of its tab screens when their list is replaced. TabScreen counts viewDidLoad and
 * viewWillAppear calls, so the tests can tell when a tab was loaded and when it was shown. The
 * fixture's show and host put screens on a navigation stack, and UiDriver taps the tab buttons.
 */
#include "support/AppFixture.h"

#include "platform/navigation/NavigationController.h"
#include "platform/navigation/TabBarController.h"
#include "platform/navigation/TabBarItem.h"

#include <QToolButton>

namespace {

class TabScreen : public Screen
{
public:
    // The title is also the text of the screen's tab button.
    explicit TabScreen(const QString &title) { setTitle(title); }
    void viewDidLoad() override { ++loads; }
    void viewWillAppear(bool) override { ++appearances; }

    int loads = 0;
    int appearances = 0;
};

using TabBarControllerTest = AppFixture;

TEST_F(TabBarControllerTest, TabViewsLoadTheFirstTimeTheirTabIsShown)
{
    auto container = std::make_shared<TabBarController>();
    container->setTitle(QStringLiteral("城市限行"));
    auto first = std::make_shared<TabScreen>(QStringLiteral("尾号限行"));
    auto second = std::make_shared<TabScreen>(QStringLiteral("限行路段"));
    auto third = std::make_shared<TabScreen>(QStringLiteral("限行车型"));
    container->setViewControllers({first, second, third});
    auto root = std::make_shared<TabScreen>(QStringLiteral("root"));
    show(root);
    // The container sits above a root screen, so the top title is the container's own, not the
    // selected tab's.
    host->navigation()->pushViewController(container, true);

    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("城市限行"));
    // Pushing the container loads and shows only the first tab; the other two stay unloaded.
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(first->appearances, 1);
    EXPECT_EQ(second->loads, 0);
    EXPECT_EQ(third->loads, 0);
    EXPECT_EQ(container->tabButton(1)->text(), QStringLiteral("限行路段"));

    ASSERT_TRUE(UiDriver::tap(container->tabButton(1)));
    EXPECT_EQ(container->selectedIndex(), 1);
    EXPECT_EQ(second->loads, 1);
    EXPECT_TRUE(second->view()->isVisible());
    EXPECT_FALSE(first->view()->isVisible());
    EXPECT_EQ(UiDriver::topScreen(), second);

    // Going back to the first tab shows it again without loading it again: loads stays 1 while
    // appearances goes to 2.
    ASSERT_TRUE(UiDriver::tap(container->tabButton(0)));
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(first->appearances, 2);
    EXPECT_EQ(third->loads, 0);

    // A tab screen pushes onto its container's stack.
    EXPECT_EQ(first->navigationController(), host->navigation());
}

TEST_F(TabBarControllerTest, ReplacingTheTabsDropsTheOldScreens)
{
    auto container = std::make_shared<TabBarController>();
    auto old = std::make_shared<TabScreen>(QStringLiteral("old"));
    // After the reset the container holds the only strong reference, so an expired watch proves
    // replacing the tabs released the old screen.
    std::weak_ptr<Screen> watch = old;
    container->setViewControllers({old});
    old.reset();
    show(container);
    EXPECT_EQ(container->tabButton(0)->text(), QStringLiteral("old"));

    auto a = std::make_shared<TabScreen>(QStringLiteral("A"));
    auto b = std::make_shared<TabScreen>(QStringLiteral("B"));
    // An image set on the tab item gives its button an icon.
    b->tabBarItem()->setImage(QImage(30, 30, QImage::Format_ARGB32));
    container->setViewControllers({a, b});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(container->selectedIndex(), 0);
    EXPECT_EQ(a->loads, 1);
    EXPECT_EQ(b->loads, 0);
    EXPECT_EQ(container->tabButton(1)->text(), QStringLiteral("B"));
    EXPECT_FALSE(container->tabButton(1)->icon().isNull());
    // Asking for a button past the last tab gives null.
    EXPECT_EQ(container->tabButton(2), nullptr);

    // With no tabs nothing is selected: the index is -1 and the selected screen is null.
    container->setViewControllers({});
    EXPECT_EQ(container->selectedIndex(), -1);
    EXPECT_EQ(container->selectedViewController(), nullptr);
}

}
