/*
 * Checks the vehicle lookup form: its layout on the 320-wide screen, the three pickers, the
 * phone-number check, the marker file at homePath()/phoneNum, and the search that pushes a
 * JdccxDetailViewController. openForm builds and pushes a new form each time. Looped cases clear
 * the recorded api requests and pop back to the root, so counts and screens belong to one case. A
 * ticked box with an 11-digit number writes the marker, and a form opened later with the marker
 * present hides its phone part. TypingGoesOn removes the marker after each case so the next form
 * shows the phone field again.
 */
#include "lookups/LookupScreenFixture.h"

#include "SampleService.h"

#include "lookups/vehicle/JdccxDetailViewController.h"
#include "lookups/vehicle/JdccxViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/Window.h"
#include "platform/views/TextField.h"
#include "platform/views/ViewStyle.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class JdccxViewControllerTest : public LookupScreenFixture
{
protected:
    void TearDown() override
    {
        form.reset();
        LookupScreenFixture::TearDown();
    }

    void openForm()
    {
        form = std::make_shared<JdccxViewController>();
        open(form, QStringLiteral("机动车查询"));
    }

    QString markerPath() const { return homePath() + QStringLiteral("/phoneNum"); }

    // Opening the file WriteOnly creates it, empty, at markerPath.
    void writeMarker() const
    {
        QFile marker(markerPath());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }

    std::shared_ptr<JdccxDetailViewController> pushedResult() const
    {
        // Null when the top screen is not a result screen, for instance while an alert has stopped
        // the search.
        return std::dynamic_pointer_cast<JdccxDetailViewController>(UiDriver::topScreen());
    }

    QStringList pickerRows() const
    {
        ListSelectionAlert *picker = UiDriver::visiblePicker();
        QStringList rows;
        // Without a visible picker the list is empty, so lookups in it fail.
        if (!picker)
            return rows;
        for (int row = 0; row < picker->tableView()->numberOfRowsInSection(0); ++row)
            rows.append(rowText(picker->tableView(), 0, row));
        return rows;
    }

    std::shared_ptr<JdccxViewController> form;
};

} // namespace

TEST_F(JdccxViewControllerTest, FormIsLaidOutFromTheScreenWidth)
{
    openForm();
    // At 320 wide the left column starts at 10 and the right one at 160, and the full-width rows
    // span 300.
    const struct { QWidget *view; QRect frame; } frames[] = {
        {form->province(), {10, 100, 65, 30}},  {form->city(), {85, 100, 65, 30}},
        {form->cartype(), {10, 140, 140, 30}},  {form->hphm_3(), {160, 100, 150, 30}},
        {form->hphm_5(), {160, 140, 150, 30}},  {form->checkBox(), {16, 215, 18, 18}},
        {form->phoneNum(), {10, 180, 300, 30}}, {form->labelInputOnce(), {40, 220, 280, 15}},
        {form->searchBtn(), {10, 245, 300, 30}},
    };
    for (const auto &f : frames) {
        ASSERT_NE(f.view, nullptr);
        EXPECT_EQ(f.view->geometry(), f.frame) << f.view->objectName().toStdString();
        EXPECT_TRUE(f.view->isVisible()) << f.view->objectName().toStdString();
    }
    EXPECT_EQ(form->province()->titleForState(Button::State::Normal), QStringLiteral("冀"));
    EXPECT_EQ(form->city()->titleForState(Button::State::Normal), QStringLiteral("A"));
    EXPECT_EQ(form->cartype()->titleForState(Button::State::Normal), QStringLiteral("小型汽车"));
    EXPECT_EQ(form->searchBtn()->titleForState(Button::State::Normal), QStringLiteral("查询信息"));
    EXPECT_EQ(form->hphm_3()->placeholderText(), QStringLiteral("5位车牌号码"));
    EXPECT_EQ(form->hphm_5()->placeholderText(), QStringLiteral("车辆代码后4位"));
    EXPECT_EQ(form->phoneNum()->placeholderText(), QStringLiteral("请输入11位手机号码！"));
    EXPECT_EQ(form->phoneNum()->keyboardType(), TextField::KeyboardType::NumberPad);
    EXPECT_EQ(form->hphm_3()->keyboardType(), TextField::KeyboardType::Default);
    EXPECT_EQ(form->hphm_3()->fontSize(), 12);
    EXPECT_EQ(form->labelInputOnce()->text(), QStringLiteral("只输入一次即可"));
    EXPECT_TRUE(form->checkBox()->isSelected());
    EXPECT_FALSE(form->checkBox()->imageForState(Button::State::Selected).isNull());
    EXPECT_FALSE(form->checkBox()->imageForState(Button::State::Normal).isNull());

    // Each tap flips the check box's selection, so two taps bring it back to ticked.
    ASSERT_TRUE(UiDriver::tap(form->checkBox()));
    EXPECT_FALSE(form->checkBox()->isSelected());
    ASSERT_TRUE(UiDriver::tap(form->checkBox()));
    EXPECT_TRUE(form->checkBox()->isSelected());
}

TEST_F(JdccxViewControllerTest, PickersSetTheTitleAndCancelRestoresTheDefault)
{
    openForm();
    const struct { Button *button; QString defaultTitle; QString listed; } pickers[] = {
        {form->province(), QStringLiteral("冀"), QStringLiteral("京")},
        {form->city(), QStringLiteral("A"), QStringLiteral("B")},
        {form->cartype(), QStringLiteral("小型汽车"), QStringLiteral("大型汽车")},
    };
    for (const auto &p : pickers) {
        SCOPED_TRACE(p.defaultTitle.toStdString());
        ASSERT_TRUE(UiDriver::tap(p.button));
        ASSERT_NE(UiDriver::visiblePicker(), nullptr);
        EXPECT_EQ(UiDriver::visiblePicker()->title(), QStringLiteral("Choose an option..."));
        const QStringList rows = pickerRows();
        EXPECT_TRUE(rows.contains(p.defaultTitle));
        // indexOf gives -1 for an entry not listed, and ASSERT_GE then stops the case.
        const int row = int(rows.indexOf(p.listed));
        ASSERT_GE(row, 0);
        ASSERT_TRUE(UiDriver::chooseRow(row));
        EXPECT_EQ(p.button->titleForState(Button::State::Normal), p.listed);

        // Cancelling a reopened picker restores the default title, not the one chosen just before.
        ASSERT_TRUE(UiDriver::tap(p.button));
        ASSERT_TRUE(UiDriver::cancelPicker());
        EXPECT_EQ(p.button->titleForState(Button::State::Normal), p.defaultTitle);
    }
}

TEST_F(JdccxViewControllerTest, PhoneNumberIsCheckedOnlyForItsLengthWhenTheBoxIsTicked)
{
    // Only the length is checked, and only with the box ticked. An empty number passes without a
    // marker, while 10 or 12 digits raise the alert. An unticked box lets "12" through, and only
    // 11 digits with the box ticked write the marker.
    const struct { bool ticked; QString number; bool accepted; bool marker; } cases[] = {
        {true, QString(), true, false},
        {true, QStringLiteral("1381234567"), false, false},
        {true, QStringLiteral("138123456789"), false, false},
        {false, QStringLiteral("12"), true, false},
        {true, QStringLiteral("13812345678"), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        api->clearRequests();
        openForm();
        if (!c.ticked) {
            ASSERT_TRUE(UiDriver::tap(form->checkBox()));
        }
        QTest::keyClicks(form->phoneNum(), c.number);
        ASSERT_TRUE(UiDriver::tap(form->searchBtn()));
        if (c.accepted) {
            ASSERT_NE(pushedResult(), nullptr);
            EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("机动车查询"));
            EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
            // The result's query has arrived before the next case counts requests.
            EXPECT_TRUE(api->waitForRequests(1));
        } else {
            AlertView *alert = UiDriver::visibleAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
            EXPECT_EQ(alert->message(), QStringLiteral("请输入11位的手机号码"));
            EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
            ASSERT_TRUE(UiDriver::tapAlertButton(0));
            EXPECT_EQ(UiDriver::topScreen(), form);
            // The rejected number stays in the field and no request has gone out.
            EXPECT_EQ(form->phoneNum()->text(), c.number);
            EXPECT_EQ(api->requests().size(), 0);
        }
        EXPECT_EQ(QFileInfo::exists(markerPath()), c.marker);
        host->navigation()->popToRootViewController(false);
    }
    QFile marker(markerPath());
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("13812345678"));
    // The marker holds the number as written and may not be read or written by group or others.
    EXPECT_EQ(marker.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(JdccxViewControllerTest, MarkerHidesThePhonePartOnTheNextForm)
{
    openForm();
    QTest::keyClicks(form->phoneNum(), QStringLiteral("13812345678"));
    ASSERT_TRUE(UiDriver::tap(form->searchBtn()));
    ASSERT_NE(pushedResult(), nullptr);
    ASSERT_TRUE(UiDriver::tapBack());
    ASSERT_TRUE(waitOnTop(form));
    // The form that wrote the marker keeps its phone part.
    EXPECT_TRUE(form->phoneNum()->isVisible());
    host->navigation()->popToRootViewController(false);

    openForm();
    // On a form opened after the marker exists, the phone field, its label and the box are hidden,
    // and the search button moves up from y 245 to 210.
    EXPECT_FALSE(form->phoneNum()->isVisible());
    EXPECT_FALSE(form->labelInputOnce()->isVisible());
    EXPECT_FALSE(form->checkBox()->isVisible());
    EXPECT_EQ(form->searchBtn()->geometry(), QRect(10, 210, 300, 30));
    ASSERT_TRUE(UiDriver::tap(form->searchBtn()));
    EXPECT_NE(pushedResult(), nullptr);
}

TEST_F(JdccxViewControllerTest, SearchSendsTheEntriesAsTheyStandAndShowsTheRegistration)
{
    // SampleService loads replies from the data directory and installs them on the api host.
    SampleService sample(QStringLiteral(TAVRIN_STANDIN_DATA_DIR));
    sample.install(*api, service().baseUrl());
    openForm();
    QTest::keyClicks(form->hphm_3(), QStringLiteral(" 12345 "));
    QTest::keyClicks(form->hphm_5(), QStringLiteral("3456"));
    ASSERT_TRUE(UiDriver::tap(form->searchBtn()));
    auto result = pushedResult();
    ASSERT_NE(result, nullptr);
    // The result receives the plate untrimmed; trimming happens only when the query text is built.
    EXPECT_EQ(result->jdccxDetail().hphm_3, QStringLiteral(" 12345 "));
    EXPECT_EQ(UiDriver::backButtonText(), QString());
    ASSERT_TRUE(waitUntil([&result] { return result->jdccxTableView()->numberOfSections() > 5; }));
    EXPECT_EQ(sectionTitles(result->jdccxTableView()).mid(0, 6),
              (QStringList{u"车牌号码"_s, u"车辆类型"_s, u"车身颜色"_s, u"车辆状态"_s, u"有效期至"_s, u"序号:1"_s}));
    EXPECT_EQ(rowText(result->jdccxTableView(), 0, 0), QStringLiteral("冀A12345"));

    // Going back shows the entries as they were; empty entries are queried all the same.
    ASSERT_TRUE(UiDriver::tapBack());
    ASSERT_TRUE(waitOnTop(form));
    EXPECT_EQ(form->hphm_3()->text(), QStringLiteral(" 12345 "));
    form->hphm_3()->clear();
    form->hphm_5()->clear();
    api->clearRequests();
    ASSERT_TRUE(UiDriver::tap(form->searchBtn()));
    ASSERT_TRUE(api->waitForRequests(1));
    // Cleared fields still send a query, whose hphminfo ends in empty plate and code parts.
    EXPECT_TRUE(api->requests().first().formValue("hphminfo").endsWith(QStringLiteral("_冀A_小型汽车_")));
    // The sample answers from this test's frame: its reply ends before the test does.
    ASSERT_TRUE(waitUntilSettled());
}

// The user types part of the plate, picks or drops a choice, and types on: the keys go on where
// they left off, not over a selected plate.
TEST_F(JdccxViewControllerTest, TypingGoesOnInTheFieldAfterAPickerOrTheAlert)
{
    SampleService sample(QStringLiteral(TAVRIN_STANDIN_DATA_DIR));
    sample.install(*api, service().baseUrl());
    struct Way
    {
        const char *name;
        QString plate; // as the query carries it
        // Closes a picker or the alert in one particular way, after two plate digits have been
        // typed.
        std::function<void(JdccxViewController *)> interrupt;
    };
    const auto openCityPicker = [](JdccxViewController *screen) {
        ASSERT_TRUE(UiDriver::tap(screen->city()));
        ASSERT_NE(UiDriver::visiblePicker(), nullptr);
    };
    const auto phoneAlert = [](JdccxViewController *screen, const std::function<void()> &close) {
        ASSERT_TRUE(UiDriver::tap(screen->searchBtn()));
        ASSERT_NE(UiDriver::visibleAlert(), nullptr);
        close();
        ASSERT_EQ(UiDriver::visibleAlert(), nullptr);
    };
    const Way ways[] = {
        {"the picker, Escape", QStringLiteral("冀A12345"), [&](JdccxViewController *screen) {
             openCityPicker(screen);
             ASSERT_TRUE(UiDriver::press(Qt::Key_Escape));
         }},
        {"the picker, Cancel", QStringLiteral("冀A12345"), [&](JdccxViewController *screen) {
             openCityPicker(screen);
             ListSelectionAlert *picker = UiDriver::visiblePicker();
             ASSERT_NE(picker, nullptr);
             auto *cancel = picker->findChild<QWidget *>(QStringLiteral("listSelectionCancel"));
             ASSERT_NE(cancel, nullptr);
             TableDriver().tap(cancel, QPoint(10, 10));
         }},
        {"the picker, a choice", QStringLiteral("冀B12345"), [&](JdccxViewController *screen) {
             openCityPicker(screen);
             const qsizetype row = pickerRows().indexOf(QStringLiteral("B"));
             ASSERT_GE(row, 0);
             // Down is pressed row + 1 times before Return picks the entry.
             for (qsizetype down = 0; down <= row; ++down)
                 ASSERT_TRUE(UiDriver::press(Qt::Key_Down));
             ASSERT_TRUE(UiDriver::press(Qt::Key_Return));
         }},
        {"the phone alert, 确定", QStringLiteral("冀A12345"), [&](JdccxViewController *screen) {
             phoneAlert(screen, [] { ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("确定"))); });
         }},
        {"the phone alert, Return", QStringLiteral("冀A12345"), [&](JdccxViewController *screen) {
             phoneAlert(screen, [] { ASSERT_TRUE(UiDriver::press(Qt::Key_Return)); });
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        api->clearRequests();
        openForm();
        host->window()->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return host->window()->isActiveWindow(); }));
        // A number one digit short: the search stops at the alert.
        QTest::mouseClick(form->phoneNum(), Qt::LeftButton);
        // Ten digits, one short, so a search stops at the phone alert.
        ASSERT_TRUE(UiDriver::type(QStringLiteral("1381234567")));
        QTest::mouseClick(form->hphm_3(), Qt::LeftButton);
        // Focus must be on the plate field before typing, so the later text shows where the keys
        // went.
        ASSERT_EQ(QApplication::focusWidget(), form->hphm_3());
        ASSERT_TRUE(UiDriver::type(QStringLiteral("12")));
        way.interrupt(form.get());
        ASSERT_TRUE(waitUntil([] { return !UiDriver::visiblePicker() && !UiDriver::visibleAlert(); }));
        ASSERT_TRUE(UiDriver::type(QStringLiteral("345")));
        // "12" before the interruption and "345" after it make "12345", showing that the keys
        // carried on and did not replace a selection.
        EXPECT_EQ(form->hphm_3()->text(), QStringLiteral("12345"));

        // The phone number made whole, the query goes out with the plate as typed.
        QTest::mouseClick(form->phoneNum(), Qt::LeftButton);
        // End moves to the end of the ten digits, and one more digit makes the eleven the search
        // needs.
        ASSERT_TRUE(UiDriver::press(Qt::Key_End));
        ASSERT_TRUE(UiDriver::type(QStringLiteral("8")));
        ASSERT_TRUE(UiDriver::tap(form->searchBtn()));
        ASSERT_NE(pushedResult(), nullptr);
        ASSERT_TRUE(api->waitForRequests(1));
        // Split on '_', section 1 is province, city and plate together, so choosing "B" gives
        // "冀B12345".
        EXPECT_EQ(api->requests().first().formValue("hphminfo").section(QLatin1Char('_'), 1, 1), way.plate);
        ASSERT_TRUE(waitUntilSettled());
        dismissAlerts(); // the service's answer to the empty vehicle code
        host->navigation()->popToRootViewController(false);
        // Removing the marker lets the next case's form show the phone field again.
        QFile::remove(markerPath());
    }
}
