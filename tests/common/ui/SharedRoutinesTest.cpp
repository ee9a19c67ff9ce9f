/*
 * Exercises the shared UI routines on a running app fixture. These are the network failure alert,
 * the option picker with the list and ListSelectionAlert it keeps, pushing with an empty back
 * title, reading plist keys in order, and reporting an interface file that fails to load. Most
 * tests show a screen, act through UiDriver as a user would, and read back the visible alert,
 * picker or top screen.
 */
#include "support/AppFixture.h"
#include "support/RegisteredCells.h"

#include "common/ui/KeyListPlist.h"
#include "common/ui/NetworkFailureAlert.h"
#include "common/ui/OptionPicker.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/TableHeaderView.h"
#include "platform/interface/InterfaceOutlets.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Window.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// A screen with a picker, as the form screens have.
class PickerScreen : public Screen
{
public:
    // options is read when pick() runs. chosen and cancels record which callback the picker
    // called.
    QStringList options;
    OptionPicker alert;
    QList<int> chosen;
    int cancels = 0;

    // Returns the alert that alert.show makes, which the OptionPicker member also keeps as
    // alert().
    ListSelectionAlert *pick()
    {
        return alert.show(
            options, [this](int row) { chosen.append(row); }, [this] { ++cancels; });
    }
};

using SharedRoutinesTest = AppFixture;

TEST_F(SharedRoutinesTest, NetworkFailureAlertShowsTheDescriptionAndOneOk)
{
    auto root = show(std::make_shared<Screen>());
    root->setTitle(QStringLiteral("首页"));
    showNetworkFailureAlert(QStringLiteral("The request timed out"));

    AlertView *alert = UiDriver::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
    // The message is the given description, a newline, and a fixed second line.
    EXPECT_EQ(alert->message(), QStringLiteral("The request timed out\n请确保网络连接正确！"));
    EXPECT_EQ(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(), alert->message());
    // OK is the only button, and it is also the cancel button at index 0.
    EXPECT_EQ(alert->buttonTitles(), QStringList({QStringLiteral("OK")}));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);

    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    // Dismissing leaves the screen stack as it was, with root on top under its own title.
    EXPECT_EQ(UiDriver::topScreen(), root);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("首页"));
}

TEST_F(SharedRoutinesTest, PickerShowsTheScreensOptionsInPlainCells)
{
    auto screen = show(std::make_shared<PickerScreen>());
    screen->options = {QStringLiteral("石家庄"), QStringLiteral("保定")};
    ListSelectionAlert *picker = screen->pick();

    ASSERT_EQ(UiDriver::visiblePicker(), picker);
    EXPECT_EQ(screen->alert.alert(), picker);
    EXPECT_EQ(picker->title(), QStringLiteral("Choose an option..."));
    EXPECT_EQ(picker->findChild<QAbstractButton *>(QStringLiteral("listSelectionCancel"))->text(), QStringLiteral("Cancel"));
    auto *panel = picker->findChild<QWidget *>(QStringLiteral("listSelectionPanel"));
    ASSERT_NE(panel, nullptr);
    // The panel's height is the constant OptionPicker::Height.
    EXPECT_EQ(panel->height(), OptionPicker::Height);
    TableView *table = picker->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    TableViewCell *cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(cell, nullptr);
    // Cells come from the class registered under CellIdentifier, and row 1 shows the second
    // option.
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("CellIdentifier"));
    EXPECT_TRUE(madeByRegisteredClass(table, cell));
    EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("保定"));

    // The picker keeps the list it was shown with.
    screen->options.append(QStringLiteral("唐山"));
    table->reloadData();
    // Appending to the screen's list after pick() changes nothing. The picker took the two options
    // when it was shown, so it still has two rows.
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
}

TEST_F(SharedRoutinesTest, APickerGivenATemporaryListKeepsItsOwnCopy)
{
    auto screen = show(std::make_shared<PickerScreen>());
    // As a screen passes a list made on the spot (a table's short names).
    ListSelectionAlert *picker = screen->alert.show(
        QStringList {QStringLiteral("石家庄"), QStringLiteral("唐山"), QStringLiteral("秦皇岛")},
        [](int) {}, [] {});
    // The temporary QStringList is gone once show returns. Reading row 2 after the picker is
    // visible shows that the picker kept its own copy.
    ASSERT_TRUE(waitUntil([&] { return picker->isVisible(); }));
    TableView *table = picker->tableView();
    table->reloadData();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    TableViewCell *cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("秦皇岛"));
}

TEST_F(SharedRoutinesTest, ChoosingARowDismissesFirstAndNeverCancels)
{
    auto screen = show(std::make_shared<PickerScreen>());
    screen->options = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    ListSelectionAlert *picker = screen->pick();
    bool shownDuringSelection = true;
    // This handler replaces the one pick() set. It dismisses the picker inside the selection and
    // reads isShown straight after, which must already be false.
    picker->setSelectionHandler([&, guard = QPointer<ListSelectionAlert>(picker)](int row) {
        guard->dismiss();
        shownDuringSelection = guard->isShown();
        screen->chosen.append(row);
    });

    ASSERT_TRUE(UiDriver::chooseRow(2));
    EXPECT_EQ(screen->chosen, QList<int>({2}));
    EXPECT_FALSE(shownDuringSelection);
    // Choosing a row never also calls the cancel callback.
    EXPECT_EQ(screen->cancels, 0);
    EXPECT_EQ(UiDriver::visiblePicker(), nullptr);
    EXPECT_EQ(screen->alert.alert(), picker); // kept by the screen after dismissal
}

TEST_F(SharedRoutinesTest, SelectionAndCancelAreExclusive)
{
    struct Case
    {
        const char *name;
        QStringList options;
        bool choose;
    };
    const Case cases[] = {
        {"choose a row", {QStringLiteral("冀"), QStringLiteral("京")}, true},
        {"cancel", {QStringLiteral("冀"), QStringLiteral("京")}, false},
        {"cancel an empty list", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = show(std::make_shared<PickerScreen>());
        screen->options = c.options;
        ListSelectionAlert *picker = screen->pick();
        // An empty list still shows, with zero rows, and can still be cancelled.
        EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), int(c.options.size()));
        ASSERT_TRUE(c.choose ? UiDriver::chooseRow(1) : UiDriver::cancelPicker());
        EXPECT_EQ(screen->chosen, c.choose ? QList<int>({1}) : QList<int>());
        EXPECT_EQ(screen->cancels, c.choose ? 0 : 1);
        EXPECT_EQ(UiDriver::visiblePicker(), nullptr);
        // host.reset() tears the shown screen down before the next case.
        host.reset();
    }
}

TEST_F(SharedRoutinesTest, ANewPickerReplacesTheOldAndTheScreenTakesItsPickerAlong)
{
    auto screen = show(std::make_shared<PickerScreen>());
    screen->options = {QStringLiteral("a")};
    QPointer<ListSelectionAlert> first = screen->pick();
    QPointer<ListSelectionAlert> second = screen->pick();
    // Showing a second picker deletes the first, possibly later, hence the wait. The second picker
    // is then the visible one.
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(UiDriver::visiblePicker(), second.data());

    // A screen that leaves while its picker is up takes the picker with it.
    std::weak_ptr<PickerScreen> watch = screen;
    // Pushing another screen moves the picker's screen off the top. Dropping the local pointer and
    // host then ends that screen, and its picker is deleted with it.
    host->navigation()->pushViewController(std::make_shared<Screen>(), false);
    screen.reset();
    host.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(second.isNull());
}

TEST_F(SharedRoutinesTest, PushWithEmptyBackTitleShowsOnlyTheChevronAndBackRestoresThePreviousScreen)
{
    auto root = show(std::make_shared<Screen>());
    root->setTitle(QStringLiteral("权威发布"));
    QWidget *rootView = root->view();
    auto next = std::make_shared<Screen>();
    next->setTitle(QStringLiteral("交管新闻"));

    pushWithEmptyBackTitle(root.get(), next);
    EXPECT_EQ(UiDriver::topScreen(), next);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("交管新闻"));
    EXPECT_TRUE(UiDriver::backButtonVisible());
    // The back button is shown with no text, only the chevron.
    EXPECT_EQ(UiDriver::backButtonText(), QString());

    ASSERT_TRUE(UiDriver::tapBack());
    EXPECT_EQ(UiDriver::topScreen(), root);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("权威发布"));
    // Going back restores the same view object, visible and filling the window's rect.
    EXPECT_EQ(root->view(), rootView);
    EXPECT_TRUE(rootView->isVisible());
    EXPECT_EQ(rootView->geometry(), host->window()->rect());
}

TEST(KeyListPlistTest, KeysInFileOrderOrNothing)
{
    // Keys come in file order, not sorted: Zeta sits before Alpha, with the other names in between
    // as the file lists them.
    EXPECT_EQ(KeyListPlist(QStringLiteral("SampleKeys")),
              QStringList({QStringLiteral("石家庄"), QStringLiteral("Zeta"), QStringLiteral("保定"), QStringLiteral("Alpha"),
                           QStringLiteral("唐山")}));
    // A name with no file, or an empty name, gives an empty list.
    EXPECT_TRUE(KeyListPlist(QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(KeyListPlist(QString()).isEmpty());
}

// A view built from an interface file reports a file that does not load, and each outlet it then
// lacks, as a screen does.
TEST(InterfaceViewTest, AFileThatDoesNotLoadIsReportedAsAScreensIs)
{
    QStringList reports;
    const InterfaceOutlets::FaultHandler previous =
        InterfaceOutlets::setFaultHandler([&reports](const QString &report) { reports.append(report); });
    // Constructing TableHeaderView must add no report, since exactly one report is expected.
    TableHeaderView header;
    // An interface that does not load yields exactly the single load report, in the same form a
    // screen uses.
    InterfaceView missing(QStringLiteral("NoSuchInterface"));
    InterfaceOutlets::setFaultHandler(previous);
    EXPECT_EQ(reports, QStringList{QStringLiteral("interface \"NoSuchInterface\" did not load")});
}

}
