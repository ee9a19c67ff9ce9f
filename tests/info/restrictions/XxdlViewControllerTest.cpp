/*
 * Tests for the restricted-roads screen, which has three pickers: city, district (the field) and
 * restriction type. On appearing it sends two requests together: the district list for city 130
 * and the roads for the preset district 540 with type 129. A type or district choice requests
 * roads for the current aid and type. A city choice first requests that city's districts and only
 * then the roads of the first district returned. Cancelling a picker restores its default and
 * sends nothing. A reply from a superseded request is ignored, though the request still keeps the
 * screen alive until it ends.
 */
#include "info/restrictions/XxdlViewController.h"

#include "info/restrictions/RestrictionFixture.h"
#include "platform/views/Button.h"
#include "platform/network/HttpClient.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kDistricts130 = QStringLiteral("/phone/vemo/getLinkage?cityid=130");
const QString kFirstRoads = QStringLiteral("/phone/vemo_xianxing/daolu?aid=540&type=129");

// Builds a roads target; for example ("541", "129") gives ".../daolu?aid=541&type=129".
QString roads(const QString &aid, const QString &type)
{
    return QStringLiteral("/phone/vemo_xianxing/daolu?aid=%1&type=%2").arg(aid, type);
}

// Builds a status-1 body with one {"c": text} entry per text, separated by commas; ["a", "b"]
// gives {"status":1,"c":[{"c":"a"},{"c":"b"}]}. Texts go in unescaped, so they must not contain
// quotes.
QByteArray roadList(const QStringList &texts)
{
    QByteArray body = R"({"status":1,"c":[)";
    for (int i = 0; i < texts.size(); ++i)
        body += (i ? "," : "") + QStringLiteral(R"({"c":"%1"})").arg(texts[i]).toUtf8();
    return body + "]}";
}

// The second district's id is a number rather than a string; the first test shows it still going
// out as aid=541.
const QByteArray kShijiazhuang =
    R"({"status":1,"linkage":[{"linkageid":"540","name":"长安区"},{"linkageid":541,"name":"桥西区"},{"linkageid":"542","name":"新华区"}]})";

class RestrictedRoadsTest : public RestrictionFixture
{
protected:
    void releaseScreens() override
    {
        screen.reset();
        RestrictionFixture::releaseScreens();
    }

    // Both targets are scripted before the screen is pushed, because it sends both requests as it
    // appears.
    void open(const QByteArray &districts = kShijiazhuang, const QByteArray &firstRoads = roadList({u"中山路"_s}))
    {
        script(kDistricts130, districts);
        script(kFirstRoads, firstRoads);
        screen = std::make_shared<XxdlViewController>();
        show(screen);
        // The two waits check only that both requests went out, not the order they went in.
        ASSERT_TRUE(waitForTarget(kFirstRoads));
        ASSERT_TRUE(waitForTarget(kDistricts130));
        // Replies that change nothing give no sign of having landed.
        ASSERT_TRUE(waitUntilSettled());
    }

    TableView *table() const { return screen->xxdlTableView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }
    QStringList shownRows() const { return rowTexts(table()); }
    static QString title(Button *button) { return button->titleForState(Button::State::Normal); }
    QStringList buttons() const
    {
        return {title(screen->cityButton()), title(screen->fieldButton()), title(screen->typeButton())};
    }

    std::shared_ptr<XxdlViewController> screen;
};

TEST_F(RestrictedRoadsTest, FirstLoadAsksForTheDistrictsAndThePresetDistrictTogether)
{
    HeldReply districts;
    // The districts are held so the test can show the roads going out and being displayed before
    // any district list exists.
    hold(kDistricts130, kShijiazhuang, districts);
    script(kFirstRoads, roadList({u"中山路（单行）"_s, u"和平路（单行）"_s}));
    screen = std::make_shared<XxdlViewController>();
    show(screen);
    // The preset titles are in place before any reply.
    EXPECT_EQ(buttons(), (QStringList{u"石家庄"_s, u"长安区"_s, u"单行路段"_s}));
    // Both requests leave before the districts are back.
    ASSERT_TRUE(waitForTarget(kFirstRoads));
    EXPECT_TRUE(targets().contains(kDistricts130));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"中山路（单行）"_s, u"和平路（单行）"_s}; }));
    districts.releaseAll();
    EXPECT_EQ(table()->rowHeight(), 40);
    EXPECT_EQ(screen->title(), QStringLiteral("限行道路"));
    EXPECT_EQ(table()->findChild<QWidget *>(QStringLiteral("roadsHeader"))->geometry().size(), QSize(320, 40));

    // The districts, in reply order, replace the preset; no second roads request follows.
    ASSERT_TRUE(waitUntil([this] { return screen->districtNames().size() == 3; }));
    EXPECT_EQ(screen->selectedField(), QStringLiteral("540"));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(targets().count(kFirstRoads), 1);
    EXPECT_EQ(targets().size(), 2);
    ASSERT_TRUE(UiDriver::tap(screen->fieldButton()));
    ASSERT_TRUE(waitUntil([] { return UiDriver::visiblePicker() != nullptr; }));
    EXPECT_EQ(pickerRows(), (QStringList{u"长安区"_s, u"桥西区"_s, u"新华区"_s}));

    // The second district's code goes out as "aid".
    script(roads(u"541"_s, u"129"_s), roadList({u"裕华路"_s}));
    ASSERT_TRUE(UiDriver::chooseRow(1));
    EXPECT_EQ(title(screen->fieldButton()), QStringLiteral("桥西区"));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"裕华路"_s}; }));
}

TEST_F(RestrictedRoadsTest, ChoicesWithoutDataShowTheirOwnText)
{
    open();
    // A type choice without data.
    ASSERT_TRUE(pick(screen->typeButton(), 2));
    EXPECT_EQ(title(screen->typeButton()), QStringLiteral("禁止掉头"));
    EXPECT_TRUE(waitForTarget(roads(u"540"_s, u"131"_s)));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"没有限行信息"_s}; }));

    // A city choice: its districts first, then the roads of its first district, without data.
    HeldReply districts;
    hold(QStringLiteral("/phone/vemo/getLinkage?cityid=131"),
         R"({"status":1,"linkage":[{"linkageid":"550","name":"路南区"},{"linkageid":"551","name":"路北区"}]})", districts);
    // Cleared so the exact list below holds only this choice's requests: the districts first, then
    // the roads for the first new district (550) with the current type 131.
    service().clearRequests();
    ASSERT_TRUE(pick(screen->cityButton(), 1));
    EXPECT_EQ(title(screen->cityButton()), QStringLiteral("唐山"));
    ASSERT_TRUE(districts.waitForArrivals(1));
    districts.releaseAll();
    // This is the same fallback status-0 reply, but after a city choice the message differs from
    // the one shown after a type choice.
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"今日没有限行信息"_s}; }));
    EXPECT_EQ(targets(), (QStringList{u"/phone/vemo/getLinkage?cityid=131"_s, roads(u"550"_s, u"131"_s)}));
    EXPECT_EQ(title(screen->fieldButton()), QStringLiteral("路南区"));

    // Status 2 adds nothing: no rows.
    script(roads(u"550"_s, u"129"_s), R"({"status":2,"c":[{"c":"x"}]})");
    ASSERT_TRUE(pick(screen->typeButton(), 0));
    ASSERT_TRUE(waitForTarget(roads(u"550"_s, u"129"_s)));
    ASSERT_TRUE(waitUntil([this] { return rows() == 0; }));
}

TEST_F(RestrictedRoadsTest, CancelledPickersPutTheirDefaultsBackWithoutARequest)
{
    open();
    // Type row 1 (130), then district row 2 (542), then city row 5 (cityid=135, whose only
    // district is 590), each with its reply scripted first.
    script(roads(u"540"_s, u"130"_s), roadList({u"体育大街（禁行）"_s, u"建设大街（禁行）"_s}));
    ASSERT_TRUE(pick(screen->typeButton(), 1));
    ASSERT_TRUE(waitUntil([this] { return rows() == 2; }));
    script(roads(u"542"_s, u"130"_s), roadList({u"新华路（禁行）"_s}));
    ASSERT_TRUE(pick(screen->fieldButton(), 2));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"新华路（禁行）"_s}; }));
    script(QStringLiteral("/phone/vemo/getLinkage?cityid=135"), R"({"status":1,"linkage":[{"linkageid":"590","name":"竞秀区"}]})");
    script(roads(u"590"_s, u"130"_s), roadList({u"东风路（禁行）"_s}));
    ASSERT_TRUE(pick(screen->cityButton(), 5));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"东风路（禁行）"_s}; }));

    service().clearRequests();
    // Type and city go back to 129 and 130. The district goes to the first entry of the list it
    // now holds (590), not to the preset 540.
    ASSERT_TRUE(pick(screen->typeButton(), -1));
    ASSERT_TRUE(pick(screen->fieldButton(), -1));
    ASSERT_TRUE(pick(screen->cityButton(), -1));
    EXPECT_EQ(buttons(), (QStringList{u"石家庄"_s, u"竞秀区"_s, u"单行路段"_s}));
    EXPECT_EQ(screen->selectedCity(), QStringLiteral("130"));
    EXPECT_EQ(screen->selectedField(), QStringLiteral("590"));
    EXPECT_EQ(screen->selectedType(), QStringLiteral("129"));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_EQ(shownRows(), QStringList{u"东风路（禁行）"_s});
}

TEST_F(RestrictedRoadsTest, DistrictRepliesWithoutDistricts)
{
    struct Case
    {
        const char *body;
        QString field;       // selected afterwards
        QStringList offered; // by the district picker
    };
    // Status 0 sets the field to the message text itself. Status 2, an empty list and a non-array
    // keep the preset 540 but still title the button with the message. In the last case entries
    // missing linkageid or name, and non-objects, are skipped, so only "8" is offered and
    // selected.
    const Case cases[] = {
        {R"({"status":0})", u"没有分区信息"_s, {}},
        {R"({"status":2,"linkage":[{"linkageid":"9","name":"某区"}]})", u"540"_s, {}},
        {R"({"status":1,"linkage":[]})", u"540"_s, {}},
        {R"({"status":1,"linkage":{"linkageid":"9"}})", u"540"_s, {}},
        {R"({"status":1,"linkage":[{"name":"无代码区"},{"linkageid":"7"},3,{"linkageid":"8","name":"八区"}]})", u"8"_s, {u"八区"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        open(c.body);
        ASSERT_TRUE(waitUntil([&] { return screen->selectedField() == c.field; }));
        // A button never shows a name the reply did not bring.
        EXPECT_EQ(title(screen->fieldButton()), c.offered.isEmpty() ? QStringLiteral("没有分区信息") : c.offered.first());
        // The picker is opened only to read what it offers, then cancelled.
        ASSERT_TRUE(UiDriver::tap(screen->fieldButton()));
        EXPECT_EQ(pickerRows(), c.offered);
        ASSERT_TRUE(UiDriver::cancelPicker());
        pop();
        screen.reset();
        service().clearRequests();
    }
}

TEST_F(RestrictedRoadsTest, OddRoadListsAndLateReplies)
{
    // Entries whose "c" is a string or a number are shown; a missing "c", a bare string and an
    // empty "c" are skipped.
    open(kShijiazhuang, R"({"status":1,"c":[{"c":"甲"},{"name":"乙"},"丙",{"c":7},{"c":""}]})");
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"甲"_s, u"7"_s}; }));

    // Of two type choices in a row, only the later one's reply lands.
    HeldReply earlier;
    // Type row 1 (130) is held and row 2 (131) answers at once with a "c" that is not a list.
    hold(roads(u"540"_s, u"130"_s), roadList({u"禁行甲"_s}), earlier);
    script(roads(u"540"_s, u"131"_s), R"({"status":1,"c":{"c":"不是列表"}})");
    ASSERT_TRUE(pick(screen->typeButton(), 1));
    ASSERT_TRUE(pick(screen->typeButton(), 2));
    ASSERT_TRUE(waitForTarget(roads(u"540"_s, u"131"_s)));
    // The earlier choice's reply comes last.
    ASSERT_TRUE(earlier.waitForArrivals(1));
    // A single running request means the later choice has finished while the held one is still
    // pending.
    ASSERT_TRUE(waitUntil([] { return HttpClient::instance().runningCount() == 1; }));
    earlier.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    // Zero rows: the earlier reply's road is ignored, and the later reply's non-list gives no
    // rows.
    EXPECT_EQ(rows(), 0);

    // A city choice drops a roads reply still on its way, and its roads wait for its districts.
    HeldReply oldRoads;
    HeldReply newDistricts;
    // Type row 0 (129) is held on the old district; city row 6 (cityid=136) has its districts
    // held.
    hold(roads(u"540"_s, u"129"_s), roadList({u"旧城的路"_s}), oldRoads);
    hold(QStringLiteral("/phone/vemo/getLinkage?cityid=136"), R"({"status":1,"linkage":[{"linkageid":"600","name":"桥东区"}]})",
         newDistricts);
    script(roads(u"600"_s, u"129"_s), roadList({u"张家口的路"_s}));
    ASSERT_TRUE(pick(screen->typeButton(), 0));
    ASSERT_TRUE(pick(screen->cityButton(), 6));
    ASSERT_TRUE(newDistricts.waitForArrivals(1));
    // The new city's roads are not requested until its districts have arrived.
    EXPECT_FALSE(targets().contains(roads(u"600"_s, u"129"_s)));
    newDistricts.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{u"张家口的路"_s}; }));
    // The old roads reply arrives after the new list is shown and does not replace it.
    oldRoads.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(shownRows(), QStringList{u"张家口的路"_s});
}

TEST_F(RestrictedRoadsTest, ScreenDestroyedMidRequest)
{
    HeldReply late;
    // One HeldReply gates both requests, and the roads request is the one set to fail.
    hold(kDistricts130, kShijiazhuang, late);
    holdFailure(kFirstRoads, late);
    auto opened = std::make_shared<XxdlViewController>();
    std::weak_ptr<XxdlViewController> watched = opened;
    show(opened);
    ASSERT_TRUE(waitForTarget(kFirstRoads));
    pop();
    opened.reset();
    EXPECT_FALSE(watched.expired());
    late.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
    // The failure still raises an alert after its screen is gone, so the test dismisses it.
    ASSERT_NE(UiDriver::visibleAlert(), nullptr);
    UiDriver::tapAlertButton(0);
}

} // namespace
