/*
 * Tests the list picker shown as a modal over the key window: its layout, rows read through
 * callbacks on each show, choosing by tap or keyboard, cancelling, handing the keyboard back to
 * the field that had it, and being deleted from its own handler. The fixture builds one picker at
 * a time in makeAlert, whose callbacks read the shared options list and record into chosen,
 * cancels and shownWhenChosen; tests reset those between rounds. TableDriver and UiDriver supply
 * taps and keystrokes, and waitUntil covers results that arrive only after the event loop runs.
 */
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Window.h"
#include "support/LineEditState.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class ListSelectionAlertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<Window>(QRectF(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        // The alert goes first: once shown it is a child of the window, and deleting it removes it
        // from the window, so the window's deletion does not delete it again; spinEventLoop then
        // lets pending events run before the next test.
        alert.reset();
        window.reset();
        spinEventLoop();
    }

    // The picker the screens build: the options are read through the callbacks, never copied.
    void makeAlert()
    {
        // Both callbacks capture this and read options when called, so changing options between
        // shows changes the rows, as the first test checks.
        alert = std::make_unique<ListSelectionAlert>(
            QStringLiteral("Choose an option..."), QStringLiteral("Cancel"), [this] { return int(options.size()); },
            [this](TableView *table, const IndexPath &indexPath) {
                TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("CellIdentifier"));
                // With no reusable cell yet, as for the first rows shown, a new cell with the same
                // identifier is made.
                if (!cell)
                    cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("CellIdentifier"));
                cell->textLabel()->setText(options.at(indexPath.row));
                return cell;
            });
        alert->setHeight(350);
        alert->setSelectionHandler([this](int row) {
            // Records whether the alert was still shown when the handler ran, so a test can check
            // that dismissal comes first.
            shownWhenChosen = alert->isShown();
            chosen.append(row);
        });
        alert->setCompletion([this] { ++cancels; });
    }

    QStringList rowTexts() const
    {
        QStringList texts;
        for (TableViewCell *cell : alert->tableView()->visibleCells())
            texts.append(cell->textLabel()->text());
        return texts;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<ListSelectionAlert> alert;
    QStringList options{QStringLiteral("石家庄"), QStringLiteral("唐山"), QStringLiteral("秦皇岛")};
    QList<int> chosen;
    int cancels = 0;
    // Starts true, so false can only come from the handler having run while the alert was hidden.
    bool shownWhenChosen = true;
    TableDriver driver;
};

TEST_F(ListSelectionAlertTest, ShowsTitleRowsAndCancelOverTheKeyWindow)
{
    makeAlert();
    alert->show();
    EXPECT_EQ(alert->parentWidget(), window.get());
    EXPECT_EQ(alert->geometry(), window->rect()) << "the backdrop covers the window: the alert is modal";
    EXPECT_TRUE(alert->isVisible());
    auto *title = alert->findChild<Label *>(QStringLiteral("listSelectionTitle"));
    auto *cancel = alert->findChild<Button *>(QStringLiteral("listSelectionCancel"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Choose an option..."));
    EXPECT_EQ(cancel->titleForState(Button::State::Normal), QStringLiteral("Cancel"));
    EXPECT_EQ(alert->findChild<QWidget *>(QStringLiteral("listSelectionPanel"))->height(), 350);
    EXPECT_EQ(alert->findChild<TableView *>(QStringLiteral("listSelectionTable")), alert->tableView());
    EXPECT_EQ(rowTexts(), options);

    // Shown again, it reads the options as they are now.
    alert->cancel();
    options.append(QStringLiteral("邯郸"));
    alert->show();
    EXPECT_EQ(rowTexts(), options);
}

TEST_F(ListSelectionAlertTest, ChoosingARowDismissesFirstAndNeverCancels)
{
    makeAlert();
    alert->show();
    // Section 0, row 1: the second option.
    ASSERT_TRUE(driver.tapRow(alert->tableView(), IndexPath{0, 1}));
    ASSERT_TRUE(waitUntil([&] { return !chosen.isEmpty(); }));
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_FALSE(shownWhenChosen) << "the alert is gone before the handler runs";
    EXPECT_FALSE(alert->isVisible());

    alert->cancel(); // already dismissed: nothing more happens
    alert->chooseRow(2);
    spinEventLoop(); // a choice handed on later would run in this turn
    EXPECT_EQ(cancels, 0);
    // Still only the tapped row: chooseRow after dismissal adds nothing.
    EXPECT_EQ(chosen, QList<int>{1});
}

TEST_F(ListSelectionAlertTest, CancelRunsOnlyTheCompletionEvenForAnEmptyList)
{
    // The same checks run with three options, then with none; chosen is never appended to here, so
    // it needs no reset between rounds.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        if (empty)
            options.clear();
        cancels = 0;
        makeAlert();
        alert->show();
        EXPECT_EQ(alert->tableView()->visibleCells().size(), empty ? 0 : 3);
        driver.tap(alert->findChild<Button *>(QStringLiteral("listSelectionCancel")), QPoint(10, 10));
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_FALSE(alert->isShown());
        // A choice after cancelling is ignored.
        alert->chooseRow(0);
        EXPECT_TRUE(chosen.isEmpty());
    }
}

// The keyboard works the list as on a desktop, and goes back to the field that had it.
TEST_F(ListSelectionAlertTest, KeysMoveThroughTheRowsChooseAndCancel)
{
    struct Case
    {
        const char *name;
        QList<Qt::Key> keys;
        int chosen; // -1: none
        int cancels;
    };
    // Down with no current row moves to the first, and Up and Down stop at the ends. E.g. in down
    // and back up, three Downs pass rows 0, 1 and 2, Up returns to 1, and Return chooses 1. Return
    // with no current row does nothing, and the A typed after it must reach neither field.
    const Case cases[] = {
        {"Escape cancels", {Qt::Key_Escape}, -1, 1},
        {"Down picks the first row", {Qt::Key_Down, Qt::Key_Return}, 0, 0},
        {"Up at the first row stays there", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter}, 0, 0},
        {"down and back up", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 1, 0},
        {"Down stops at the last row", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2, 0},
        {"Return without a current row, then Escape", {Qt::Key_Return, Qt::Key_A, Qt::Key_Escape}, -1, 1},
    };
    // A field of the form beneath has the keyboard; it is not the first of the window, where the
    // keyboard would land anyway.
    auto *first = new QLineEdit(window.get());
    auto *field = new QLineEdit(window.get());
    field->move(0, 100);
    first->show();
    field->show();
    window->activateWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        cancels = 0;
        field->setFocus();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
        makeAlert();
        alert->show();
        for (Qt::Key key : c.keys) {
            // No key before the last may close the alert, or the sequence would end early.
            ASSERT_TRUE(alert->isShown()) << "closed before all keys were typed";
            // Each key goes to whatever has focus, so this tests where the alert put the keyboard
            // rather than sending straight to the alert.
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        // Waits until the alert is hidden and a choice is recorded exactly when the case expects
        // one.
        ASSERT_TRUE(waitUntil([&] { return !alert->isShown() && !chosen.isEmpty() == (c.chosen >= 0); }));
        EXPECT_LE(chosen.size(), 1);
        EXPECT_EQ(chosen.isEmpty() ? -1 : chosen.first(), c.chosen);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(alert->isShown());
        // Focus returns to field, not to first, which comes earlier in the window.
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->text(), QString()) << "a key typed over the alert reached the form";
        EXPECT_EQ(first->text(), QString());
    }
}

// The picker closed, the user types on where they were: no field takes the keyboard with its whole
// text selected on the way, as a field first in the tab order would.
TEST_F(ListSelectionAlertTest, TheFieldThatHadTheKeyboardKeepsItsCursorAndSelection)
{
    struct Way
    {
        const char *name;
        std::function<void()> close;
    };
    // Four ways to close the picker: two cancel, two choose.
    const Way ways[] = {
        {"Escape", [] { ASSERT_TRUE(UiDriver::press(Qt::Key_Escape)); }},
        {"Cancel", [this] { driver.tap(alert->findChild<Button *>(QStringLiteral("listSelectionCancel")), QPoint(10, 10)); }},
        {"a tap on a row", [this] { ASSERT_TRUE(driver.tapRow(alert->tableView(), IndexPath{0, 1})); }},
        {"Down and Return", [] {
             ASSERT_TRUE(UiDriver::press(Qt::Key_Down));
             ASSERT_TRUE(UiDriver::press(Qt::Key_Return));
         }},
    };
    // Two Lefts after typing 12345 leave the cursor after 3, so x then gives 123x45; two
    // Shift+Lefts more select 23, which x replaces, giving 1x45.
    const struct
    {
        const char *name;
        bool selection;
        LineEditState left;
        QString thenTyped;
    } entries[] = {
        {"cursor inside the text", false, {QStringLiteral("12345"), 3, -1, 0}, QStringLiteral("123x45")},
        {"a selection", true, {QStringLiteral("12345"), 1, 1, 2}, QStringLiteral("1x45")},
    };
    // The field is the first of the window: where Qt's tab order would hand the keyboard anyway.
    auto *field = new QLineEdit(window.get());
    field->setObjectName(QStringLiteral("plateField"));
    auto *second = new QLineEdit(window.get());
    second->setObjectName(QStringLiteral("codeField"));
    second->move(0, 100);
    field->show();
    second->show();
    window->activateWindow();
    for (const Way &way : ways) {
        for (const auto &entry : entries) {
            SCOPED_TRACE(std::string(way.name) + ", " + entry.name);
            field->clear();
            field->setFocus();
            ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
            ASSERT_TRUE(UiDriver::type(QStringLiteral("12345")));
            ASSERT_TRUE(UiDriver::press(Qt::Key_Left));
            ASSERT_TRUE(UiDriver::press(Qt::Key_Left));
            if (entry.selection) {
                ASSERT_TRUE(UiDriver::press(Qt::Key_Left, Qt::ShiftModifier));
                ASSERT_TRUE(UiDriver::press(Qt::Key_Left, Qt::ShiftModifier));
            }
            ASSERT_EQ(LineEditState::of(field), entry.left);

            makeAlert();
            alert->show();
            // While shown, the picker holds the keyboard, so the field getting it back afterwards
            // comes from the closing.
            ASSERT_NE(QApplication::focusWidget(), field);
            way.close();
            // Each close must give exactly one choice or one cancel; both counts are reset before
            // the next round.
            ASSERT_TRUE(waitUntil([&] { return !alert->isShown() && chosen.size() + cancels == 1; }));
            chosen.clear();
            cancels = 0;
            EXPECT_EQ(QApplication::focusWidget(), field);
            // Cursor and selection are as they were before the picker opened, not a whole-text
            // selection.
            EXPECT_EQ(LineEditState::of(field), entry.left);
            ASSERT_TRUE(UiDriver::type(QStringLiteral("x")));
            EXPECT_EQ(field->text(), entry.thenTyped);
            // The second field never takes a keystroke.
            EXPECT_EQ(second->text(), QString());
        }
    }
}

TEST_F(ListSelectionAlertTest, AHandlerMayDropTheAlert)
{
    for (bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "chosen with the keys" : "tapped");
        chosen.clear();
        makeAlert();
        // Deletes the alert from inside its own selection call, then appends to chosen, which
        // belongs to the fixture and outlives the alert.
        alert->setSelectionHandler([this](int row) {
            alert.reset(); // a screen replacing its picker
            chosen.append(row);
        });
        alert->show();
        if (byKeys) {
            // Keys go straight to the alert widget: Down makes row 0 current and Return chooses
            // it.
            QTest::keyClick(alert.get(), Qt::Key_Down);
            QTest::keyClick(alert.get(), Qt::Key_Return);
        } else {
            ASSERT_TRUE(driver.tapRow(alert->tableView(), IndexPath{0, 0}));
        }
        ASSERT_TRUE(waitUntil([&] { return !chosen.isEmpty(); }));
        // Passes only if choosing, by tap or by keys, survives the alert being deleted from within
        // its handler.
        EXPECT_EQ(alert, nullptr);
    }
}

} // namespace
