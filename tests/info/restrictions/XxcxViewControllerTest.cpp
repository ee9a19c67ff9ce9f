/*
 * Tests for the vehicle-type restriction screen, which loads one list per city and shows each
 * entry as its type over its restriction text. open scripts the first-load target, pushes a new
 * screen and waits until its request has gone and the UI has settled. The cases check row text and
 * row height, reply shapes that yield a message or no rows, what cancelling the city picker does,
 * and a screen kept alive by a request still in flight. releaseScreens drops this fixture's strong
 * pointer before the base class waits for every screen to expire.
 */
#include "info/restrictions/XxcxViewController.h"

#include "info/restrictions/RestrictionFixture.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/TextMetrics.h"
#include "support/HeldReply.h"
#include "support/RegisteredCells.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFirstLoad = QStringLiteral("/phone/vemo_xianxing/chexing?cityid=130");
const QString kLong = QStringLiteral("7:00至20:00禁止在二环路以内通行，夜间22:00至次日6:00凭通行证通行，节假日另行通知，"
                                     "违者依法处罚并记入驾驶人信用档案");

class VehicleTypesTest : public RestrictionFixture
{
protected:
    void releaseScreens() override
    {
        // Must come first: the base class waits for the screen to expire, and this shared_ptr
        // would keep it alive until that wait timed out.
        screen.reset();
        RestrictionFixture::releaseScreens();
    }

    void open(const QByteArray &body)
    {
        script(kFirstLoad, body);
        screen = std::make_shared<XxcxViewController>();
        show(screen);
        ASSERT_TRUE(waitForTarget(kFirstLoad));
        // Replies that change nothing give no sign of having landed.
        ASSERT_TRUE(waitUntilSettled());
    }

    TableView *table() const { return screen->xxcxTableView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }
    QStringList shownRows() const { return rowTexts(table()); }

    std::shared_ptr<XxcxViewController> screen;
};

TEST_F(VehicleTypesTest, RowsShowTheTypeOverItsRestrictionAsHighAsTheText)
{
    // The second restriction is the long text, so its row has to come out taller than the first.
    const QByteArray body = QStringLiteral(R"({"status":1,"c":[{"c":"全天禁止通行","t":"拖拉机"},{"c":"%1","t":"货车"}]})")
                                .arg(kLong)
                                .toUtf8();
    open(body);
    ASSERT_TRUE(waitUntil([this] { return rows() == 2; }));
    EXPECT_EQ(shownRows(), (QStringList{u"拖拉机\n全天禁止通行"_s, u"货车\n"_s + kLong}));
    const double shortRow = table()->rectForRowAtIndexPath(IndexPath{0, 0}).height();
    const double longRow = table()->rectForRowAtIndexPath(IndexPath{0, 1}).height();
    // Measured in 13 at 300 points, cut to whole points, while the cell draws in 12.
    EXPECT_EQ(shortRow, std::floor(TextMetrics::heightForText(QStringLiteral("拖拉机\n全天禁止通行"), 13, 300)));
    EXPECT_EQ(longRow, std::floor(TextMetrics::heightForText(u"货车\n"_s + kLong, 13, 300)));
    EXPECT_GT(longRow, shortRow);
    // The cell has to come from the class registered with the table, not from an ad hoc one.
    EXPECT_TRUE(madeByRegisteredClass(table(), table()->cellForRowAtIndexPath(IndexPath{0, 0})));
    auto *header = table()->findChild<QWidget *>(QStringLiteral("vehicleTypesHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(labelText(header, QStringLiteral("vehicleTypesTitleLabel")), QStringLiteral("车辆限行"));
    EXPECT_EQ(screen->title(), QStringLiteral("限行车型"));
}

TEST_F(VehicleTypesTest, RepliesWithoutTypes)
{
    struct Case
    {
        const char *body;
        QStringList rows;
    };
    // Status 0 and a body that is not JSON show one message row; status 2, an empty list and a
    // list that is not an array show no rows. In the last case an entry without "c" is dropped,
    // one without "t" shows its restriction alone, a non-object is skipped, and a numeric "t" is
    // shown as text.
    const Case cases[] = {
        {R"({"status":0,"c":[{"c":"x","t":"y"}]})", {u"没有限行信息"_s}},
        {"not json", {u"没有限行信息"_s}},
        {R"({"status":2,"c":[{"c":"x","t":"y"}]})", {}},
        {R"({"status":1,"c":[]})", {}},
        {R"({"status":1,"c":"货车"})", {}},
        {R"({"status":1,"c":[{"t":"没有限行内容"},{"c":"只有限行内容"},5,{"c":"甲","t":6}]})", {u"只有限行内容"_s, u"6\n甲"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        open(c.body);
        ASSERT_TRUE(waitUntil([&] { return shownRows() == c.rows; }));
        if (!c.rows.isEmpty()) {
            // The first row's height follows the same rule as in the test above, whatever its
            // text.
            EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath{0, 0}).height(),
                      std::floor(TextMetrics::heightForText(c.rows.first(), 13, 300)));
        }
        pop();
        screen.reset();
        // Without clearing, the previous case's first-load request would satisfy the next open's
        // waitForTarget at once.
        service().clearRequests();
    }
}

TEST_F(VehicleTypesTest, CancellingThePickerKeepsTheChosenCitysList)
{
    open(R"({"status":0})");
    script(QStringLiteral("/phone/vemo_xianxing/chexing?cityid=135"), R"({"status":1,"c":[{"c":"保定的限行","t":"货车"}]})");
    // Row 5 sends cityid=135, the target scripted just above.
    ASSERT_TRUE(pick(screen->cityButton(), 5));
    EXPECT_EQ(screen->cityButton()->titleForState(Button::State::Normal), QStringLiteral("保定"));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"货车\n保定的限行"_s}; }));
    service().clearRequests();
    // Cancelling puts the title and selectedCity back to the first city's (130) but sends nothing,
    // so the list from the earlier choice stays.
    ASSERT_TRUE(pick(screen->cityButton(), -1));
    EXPECT_EQ(screen->cityButton()->titleForState(Button::State::Normal), QStringLiteral("石家庄"));
    EXPECT_EQ(screen->selectedCity(), QStringLiteral("130"));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_EQ(shownRows(), QStringList{u"货车\n保定的限行"_s});
}

TEST_F(VehicleTypesTest, ScreenDestroyedMidRequest)
{
    open(R"({"status":0})");
    HeldReply late;
    hold(QStringLiteral("/phone/vemo_xianxing/chexing?cityid=131"), R"({"status":1,"c":[{"c":"晚到","t":"货车"}]})", late);
    ASSERT_TRUE(pick(screen->cityButton(), 1));
    ASSERT_TRUE(late.waitForArrivals(1));
    // After pop and reset this is the only remaining pointer; the held request keeps the screen
    // alive until it is released.
    std::weak_ptr<XxcxViewController> watched = screen;
    pop();
    screen.reset();
    EXPECT_FALSE(watched.expired());
    late.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
}

} // namespace
