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

namespace {

const QString kDistricts130 = QStringLiteral("/phone/vemo/getLinkage?cityid=130");
const QString kFirstRoads = QStringLiteral("/phone/vemo_xianxing/daolu?aid=540&type=129");

QString roads(const QString &aid, const QString &type)
{
    return QStringLiteral("/phone/vemo_xianxing/daolu?aid=%1&type=%2").arg(aid, type);
}

QByteArray roadList(const QStringList &texts)
{
    QByteArray body = R"({"status":1,"c":[)";
    for (int i = 0; i < texts.size(); ++i)
        body += (i ? "," : "") + QStringLiteral(R"({"c":"%1"})").arg(texts[i]).toUtf8();
    return body + "]}";
}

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

    void open(const QByteArray &districts = kShijiazhuang, const QByteArray &firstRoads = roadList({"中山路"}))
    {
        script(kDistricts130, districts);
        script(kFirstRoads, firstRoads);
        screen = std::make_shared<XxdlViewController>();
        show(screen);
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
    hold(kDistricts130, kShijiazhuang, districts);
    script(kFirstRoads, roadList({"中山路（单行）", "和平路（单行）"}));
    screen = std::make_shared<XxdlViewController>();
    show(screen);
    EXPECT_EQ(buttons(), (QStringList{"石家庄", "长安区", "单行路段"}));
    // Both requests leave before the districts are back.
    ASSERT_TRUE(waitForTarget(kFirstRoads));
    EXPECT_TRUE(targets().contains(kDistricts130));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"中山路（单行）", "和平路（单行）"}; }));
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
    EXPECT_EQ(pickerRows(), (QStringList{"长安区", "桥西区", "新华区"}));

    // The second district's code goes out as "aid".
    script(roads("541", "129"), roadList({"裕华路"}));
    ASSERT_TRUE(UiDriver::chooseRow(1));
    EXPECT_EQ(title(screen->fieldButton()), QStringLiteral("桥西区"));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"裕华路"}; }));
}

TEST_F(RestrictedRoadsTest, ChoicesWithoutDataShowTheirOwnText)
{
    open();
    // A type choice without data.
    ASSERT_TRUE(pick(screen->typeButton(), 2));
    EXPECT_EQ(title(screen->typeButton()), QStringLiteral("禁止掉头"));
    EXPECT_TRUE(waitForTarget(roads("540", "131")));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"没有限行信息"}; }));

    // A city choice: its districts first, then the roads of its first district, without data.
    HeldReply districts;
    hold(QStringLiteral("/phone/vemo/getLinkage?cityid=131"),
         R"({"status":1,"linkage":[{"linkageid":"550","name":"路南区"},{"linkageid":"551","name":"路北区"}]})", districts);
    service().clearRequests();
    ASSERT_TRUE(pick(screen->cityButton(), 1));
    EXPECT_EQ(title(screen->cityButton()), QStringLiteral("唐山"));
    ASSERT_TRUE(districts.waitForArrivals(1));
    districts.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"今日没有限行信息"}; }));
    EXPECT_EQ(targets(), (QStringList{"/phone/vemo/getLinkage?cityid=131", roads("550", "131")}));
    EXPECT_EQ(title(screen->fieldButton()), QStringLiteral("路南区"));

    // Status 2 adds nothing: no rows.
    script(roads("550", "129"), R"({"status":2,"c":[{"c":"x"}]})");
    ASSERT_TRUE(pick(screen->typeButton(), 0));
    ASSERT_TRUE(waitForTarget(roads("550", "129")));
    ASSERT_TRUE(waitUntil([this] { return rows() == 0; }));
}

TEST_F(RestrictedRoadsTest, CancelledPickersPutTheirDefaultsBackWithoutARequest)
{
    open();
    script(roads("540", "130"), roadList({"体育大街（禁行）", "建设大街（禁行）"}));
    ASSERT_TRUE(pick(screen->typeButton(), 1));
    ASSERT_TRUE(waitUntil([this] { return rows() == 2; }));
    script(roads("542", "130"), roadList({"新华路（禁行）"}));
    ASSERT_TRUE(pick(screen->fieldButton(), 2));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"新华路（禁行）"}; }));
    script(QStringLiteral("/phone/vemo/getLinkage?cityid=135"), R"({"status":1,"linkage":[{"linkageid":"590","name":"竞秀区"}]})");
    script(roads("590", "130"), roadList({"东风路（禁行）"}));
    ASSERT_TRUE(pick(screen->cityButton(), 5));
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"东风路（禁行）"}; }));

    service().clearRequests();
    ASSERT_TRUE(pick(screen->typeButton(), -1));
    ASSERT_TRUE(pick(screen->fieldButton(), -1));
    ASSERT_TRUE(pick(screen->cityButton(), -1));
    EXPECT_EQ(buttons(), (QStringList{"石家庄", "竞秀区", "单行路段"}));
    EXPECT_EQ(screen->selectedCity(), QStringLiteral("130"));
    EXPECT_EQ(screen->selectedField(), QStringLiteral("590"));
    EXPECT_EQ(screen->selectedType(), QStringLiteral("129"));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_EQ(shownRows(), QStringList{"东风路（禁行）"});
}

TEST_F(RestrictedRoadsTest, DistrictRepliesWithoutDistricts)
{
    struct Case
    {
        const char *body;
        QString field;       // selected afterwards
        QStringList offered; // by the district picker
    };
    const Case cases[] = {
        {R"({"status":0})", "没有分区信息", {}},
        {R"({"status":2,"linkage":[{"linkageid":"9","name":"某区"}]})", "540", {}},
        {R"({"status":1,"linkage":[]})", "540", {}},
        {R"({"status":1,"linkage":{"linkageid":"9"}})", "540", {}},
        {R"({"status":1,"linkage":[{"name":"无代码区"},{"linkageid":"7"},3,{"linkageid":"8","name":"八区"}]})", "8", {"八区"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        open(c.body);
        ASSERT_TRUE(waitUntil([&] { return screen->selectedField() == c.field; }));
        // A button never shows a name the reply did not bring.
        EXPECT_EQ(title(screen->fieldButton()), c.offered.isEmpty() ? QStringLiteral("没有分区信息") : c.offered.first());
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
    open(kShijiazhuang, R"({"status":1,"c":[{"c":"甲"},{"name":"乙"},"丙",{"c":7},{"c":""}]})");
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"甲", "7"}; }));

    // Of two type choices in a row, only the later one's reply lands.
    HeldReply earlier;
    hold(roads("540", "130"), roadList({"禁行甲"}), earlier);
    script(roads("540", "131"), R"({"status":1,"c":{"c":"不是列表"}})");
    ASSERT_TRUE(pick(screen->typeButton(), 1));
    ASSERT_TRUE(pick(screen->typeButton(), 2));
    ASSERT_TRUE(waitForTarget(roads("540", "131")));
    // The earlier choice's reply comes last.
    ASSERT_TRUE(earlier.waitForArrivals(1));
    ASSERT_TRUE(waitUntil([] { return HttpClient::instance().runningCount() == 1; }));
    earlier.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(rows(), 0);

    // A city choice drops a roads reply still on its way, and its roads wait for its districts.
    HeldReply oldRoads;
    HeldReply newDistricts;
    hold(roads("540", "129"), roadList({"旧城的路"}), oldRoads);
    hold(QStringLiteral("/phone/vemo/getLinkage?cityid=136"), R"({"status":1,"linkage":[{"linkageid":"600","name":"桥东区"}]})",
         newDistricts);
    script(roads("600", "129"), roadList({"张家口的路"}));
    ASSERT_TRUE(pick(screen->typeButton(), 0));
    ASSERT_TRUE(pick(screen->cityButton(), 6));
    ASSERT_TRUE(newDistricts.waitForArrivals(1));
    EXPECT_FALSE(targets().contains(roads("600", "129")));
    newDistricts.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return shownRows() == QStringList{"张家口的路"}; }));
    oldRoads.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(shownRows(), QStringList{"张家口的路"});
}

TEST_F(RestrictedRoadsTest, ScreenDestroyedMidRequest)
{
    HeldReply late;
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
    ASSERT_NE(UiDriver::visibleAlert(), nullptr);
    UiDriver::tapAlertButton(0);
}

} // namespace
