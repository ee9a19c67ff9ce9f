/*
 * Tests for the tail-number screen, which sends one request per city and looks up three days in
 * the reply by date keys derived from an injectable clock. The footer labels show today, tomorrow
 * and the day after; the single row shows today's value and the header shows today's key. A day
 * that is missing or malformed falls back to the no-restriction text, and status 0 or a non-JSON
 * body gives that text for all three days. Cancelling the city picker only restores the button. A
 * reply to a superseded choice, including a failure, changes nothing, and a request keeps its
 * screen alive until it ends.
 */
#include "info/restrictions/XxwhViewController.h"

#include "info/restrictions/RestrictionFixture.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/RegisteredCells.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kToday = QStringLiteral("/phone/vemo_xianxing/weihao?cityid=130");

class TailNumbersTest : public RestrictionFixture
{
protected:
    void releaseScreens() override
    {
        screen.reset();
        RestrictionFixture::releaseScreens();
    }

    // Opens the tab with "today" at the given local date and waits for its first reply.
    void open(const QDate &today, const QByteArray &body)
    {
        // Cleared after scripting so that waitForTarget waits for this screen's own request, even
        // when open is called again within a loop.
        script(kToday, body);
        service().clearRequests();
        screen = std::make_shared<XxwhViewController>();
        // Every day key comes from this clock's date; the time is fixed at 23:59:30.
        screen->setClock([today] { return QDateTime(today, QTime(23, 59, 30)); });
        show(screen);
        ASSERT_TRUE(waitForTarget(kToday));
        // Replies that change nothing give no sign of having landed.
        ASSERT_TRUE(waitUntilSettled());
    }

    TableView *table() const { return screen->xxwhTableView(); }

    // Only row 0 is read; a later test shows the table holding a single row.
    QString rowText() const
    {
        TableViewCell *cell = table()->cellForRowAtIndexPath(IndexPath{0, 0});
        return cell ? cell->textLabel()->text() : QStringLiteral("<no cell>");
    }

    QWidget *footer() const { return table()->findChild<QWidget *>(QStringLiteral("weihaoFooter")); }
    QWidget *header() const { return table()->findChild<QWidget *>(QStringLiteral("weihaoHeader")); }

    QStringList footerTexts() const
    {
        return {labelText(footer(), QStringLiteral("todayLabel")), labelText(footer(), QStringLiteral("tomorrowLabel")),
                labelText(footer(), QStringLiteral("dayAfterLabel"))};
    }

    std::shared_ptr<XxwhViewController> screen;
};

TEST_F(TailNumbersTest, DaysAreLookedUpByTheirCalendarKeys)
{
    struct Case
    {
        QDate today;
        const char *body;
        QString header;
        QStringList footer;
    };
    // Keys must be zero-padded yyyy-MM-dd, so an unpadded key is not found, and an empty value
    // also shows the fallback. A string status "1" works like 1, a numeric value is shown as text,
    // and array or non-object days fall back. Status 0 ignores data that is present.
    const Case cases[] = {
        // The last day of a month, of the year, and a single-digit day and month.
        {QDate(2026, 1, 31), R"({"status":1,"2026-01-31":{"weihao":"1和6"},"2026-02-01":{"weihao":"2和7"},"2026-02-02":{"weihao":"3和8"}})",
         u"2026-01-31"_s, {u"1和6"_s, u"2和7"_s, u"3和8"_s}},
        {QDate(2026, 12, 31), R"({"status":1,"2026-12-31":{"weihao":"4和9"},"2027-01-01":{"weihao":"5和0"},"2027-01-02":{"weihao":"1和6"}})",
         u"2026-12-31"_s, {u"4和9"_s, u"5和0"_s, u"1和6"_s}},
        {QDate(2026, 2, 28), R"({"status":"1","2026-02-28":{"weihao":"1"},"2026-03-01":{"weihao":"2"},"2026-03-02":{"weihao":"3"}})",
         u"2026-02-28"_s, {u"1"_s, u"2"_s, u"3"_s}},
        {QDate(2026, 10, 3), R"({"status":1,"2026-10-03":{"weihao":"3和8"},"2026-10-04":{"weihao":""},"2026-10-5":{"weihao":"x"}})",
         u"2026-10-03"_s, {u"3和8"_s, u"不限行"_s, u"不限行"_s}},
        // A missing day, and days that are not objects or whose numbers are not text.
        {QDate(2026, 5, 7), R"({"status":1,"2026-05-07":{"weihao":"2和7"},"2026-05-09":"5和0"})",
         u"2026-05-07"_s, {u"2和7"_s, u"不限行"_s, u"不限行"_s}},
        {QDate(2026, 5, 7), R"({"status":1,"2026-05-07":{"weihao":["1"]},"2026-05-08":{"weihao":5},"2026-05-09":[1]})",
         u"2026-05-07"_s, {u"不限行"_s, u"5"_s, u"不限行"_s}},
        {QDate(2026, 5, 7), R"({"status":0,"2026-05-07":{"weihao":"2和7"}})", u"2026-05-07"_s, {u"不限行"_s, u"不限行"_s, u"不限行"_s}},
        {QDate(2026, 5, 7), "<html>502</html>", u"2026-05-07"_s, {u"不限行"_s, u"不限行"_s, u"不限行"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        open(c.today, c.body);
        // Waits for all three day texts before reading the labels.
        ASSERT_TRUE(waitUntil([this] { return screen->dayTexts().size() == 3; }));
        EXPECT_EQ(footerTexts(), (QStringList{u"今日尾号限行\n"_s + c.footer[0], u"明日尾号限行\n"_s + c.footer[1],
                                              u"后日尾号限行\n"_s + c.footer[2]}));
        EXPECT_EQ(rowText(), c.footer[0]);
        EXPECT_EQ(labelText(header(), QStringLiteral("weihaoDateLabel")), c.header);
        EXPECT_EQ(labelText(header(), QStringLiteral("weihaoTitleLabel")), QStringLiteral("尾号限行"));
        pop();
        screen.reset();
    }
}

TEST_F(TailNumbersTest, AStatusOtherThanZeroOrOneShowsNothing)
{
    // Status 2 leaves no day texts, one empty row and a footer with no labels at all.
    open(QDate(2026, 5, 7), R"({"status":2,"2026-05-07":{"weihao":"2和7"}})");
    EXPECT_TRUE(screen->dayTexts().isEmpty());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(rowText(), QString());
    ASSERT_NE(footer(), nullptr);
    EXPECT_TRUE(footer()->findChildren<Label *>().isEmpty());
    EXPECT_EQ(table()->rowHeight(), 280);
    EXPECT_EQ(screen->title(), QStringLiteral("限行尾号"));
}

TEST_F(TailNumbersTest, ACityChoiceLoadsItAndCancellingOnlyPutsTheButtonBack)
{
    // The real current date is used so that the key built below matches the clock given to the
    // screen.
    open(QDate::currentDate(), R"({"status":0})");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    script(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=131"),
           QStringLiteral(R"({"status":1,"%1":{"weihao":"4和9"}})").arg(today).toUtf8());
    Button *city = screen->cityButton();
    EXPECT_EQ(city->titleForState(Button::State::Normal), QStringLiteral("石家庄"));
    ASSERT_TRUE(UiDriver::tap(city));
    const QStringList rows = pickerRows();
    // The picker's list is checked by its size and its two ends.
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.first(), QStringLiteral("石家庄"));
    EXPECT_EQ(rows.last(), QStringLiteral("衡水"));
    ASSERT_TRUE(UiDriver::chooseRow(1));
    EXPECT_EQ(city->titleForState(Button::State::Normal), QStringLiteral("唐山"));
    ASSERT_TRUE(waitUntil([this] { return rowText() == QStringLiteral("4和9"); }));
    EXPECT_TRUE(madeByRegisteredClass(table(), table()->cellForRowAtIndexPath(IndexPath{0, 0})));

    service().clearRequests();
    // Cancelling restores the title and city 130 with no request, and today's row keeps the value
    // from the last reply.
    ASSERT_TRUE(pick(screen->cityButton(), -1));
    EXPECT_EQ(screen->cityButton()->titleForState(Button::State::Normal), QStringLiteral("石家庄"));
    EXPECT_EQ(screen->selectedCity(), QStringLiteral("130"));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_EQ(rowText(), QStringLiteral("4和9"));

    // The last city sends its code as it stands.
    ASSERT_TRUE(pick(screen->cityButton(), 10));
    EXPECT_TRUE(waitForTarget(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=140")));
}

TEST_F(TailNumbersTest, OnlyTheLatestChoiceLands)
{
    open(QDate::currentDate(), R"({"status":0})");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Builds a status-1 body keyed by today's date, with the given text as the value.
    const auto reply = [&](const char *tail) {
        return QStringLiteral(R"({"status":1,"%1":{"weihao":"%2"}})").arg(today, QString::fromUtf8(tail)).toUtf8();
    };
    // The earlier choices answer last.
    HeldReply earlier;
    // Both earlier choices share one HeldReply, and the second one is set to fail.
    hold(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=131"), reply("唐山"), earlier);
    holdFailure(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=132"), earlier);
    script(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=135"), reply("保定"));
    ASSERT_TRUE(pick(screen->cityButton(), 1));
    ASSERT_TRUE(pick(screen->cityButton(), 2));
    ASSERT_TRUE(pick(screen->cityButton(), 5));
    ASSERT_TRUE(waitUntil([this] { return rowText() == QStringLiteral("保定"); }));
    // Released only after the latest choice is shown, so both earlier replies arrive last.
    ASSERT_TRUE(earlier.waitForArrivals(2));
    earlier.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(screen->dayTexts(), (QStringList{u"保定"_s, u"不限行"_s, u"不限行"_s}));
    // The superseded failure says nothing either.
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

TEST_F(TailNumbersTest, TheEarlierCityStaysShownUntilTheNextReply)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const auto reply = [&](const char *tail) {
        return QStringLiteral(R"({"status":1,"%1":{"weihao":"%2"}})").arg(today, QString::fromUtf8(tail)).toUtf8();
    };
    open(QDate::currentDate(), reply("2和7"));
    const QStringList shijiazhuang{u"今日尾号限行\n2和7"_s, u"明日尾号限行\n不限行"_s, u"后日尾号限行\n不限行"_s};
    ASSERT_EQ(footerTexts(), shijiazhuang);

    HeldReply tangshan;
    hold(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=131"), reply("4和9"), tangshan);
    ASSERT_TRUE(pick(screen->cityButton(), 1));
    ASSERT_TRUE(tangshan.waitForArrivals(1));
    // Lets queued events run, so an unchanged row proves the display is kept while the request is
    // pending, rather than not yet updated.
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(rowText(), QStringLiteral("2和7"));
    EXPECT_EQ(footerTexts(), shijiazhuang);
    tangshan.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return rowText() == QStringLiteral("4和9"); }));
    const QStringList tangshanShown{u"今日尾号限行\n4和9"_s, u"明日尾号限行\n不限行"_s, u"后日尾号限行\n不限行"_s};
    EXPECT_EQ(footerTexts(), tangshanShown);

    // A failure leaves the last reply's display behind its alert.
    HeldReply failing;
    holdFailure(QStringLiteral("/phone/vemo_xianxing/weihao?cityid=132"), failing);
    ASSERT_TRUE(pick(screen->cityButton(), 2));
    ASSERT_TRUE(failing.waitForArrivals(1));
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(rowText(), QStringLiteral("4和9"));
    failing.releaseAll();
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    EXPECT_EQ(rowText(), QStringLiteral("4和9"));
    EXPECT_EQ(footerTexts(), tangshanShown);
    UiDriver::tapAlertButton(0);
}

TEST_F(TailNumbersTest, ScreenDestroyedMidRequest)
{
    // Runs once with a successful reply and once with a failure; only the failure leaves an alert
    // behind.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        HeldReply late;
        if (fails)
            holdFailure(kToday, late);
        else
            hold(kToday, R"({"status":0})", late);
        auto opened = std::make_shared<XxwhViewController>();
        std::weak_ptr<XxwhViewController> watched = opened;
        show(opened);
        ASSERT_TRUE(waitForTarget(kToday));
        pop();
        opened.reset();
        // The request holds the hidden screen until its reply, which updates only that screen.
        EXPECT_FALSE(watched.expired());
        late.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        if (fails) {
            // The failure alert's message ends with this network hint.
            EXPECT_TRUE(UiDriver::visibleAlert()->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
            UiDriver::tapAlertButton(0);
        }
        // Cleared so the next pass's waitForTarget waits for its own request.
        service().clearRequests();
    }
}

} // namespace
