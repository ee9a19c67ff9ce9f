/*
 * Checks RoadConditionPage, which turns one road report reply into parallel lists of dates, texts
 * and status names. shownTime must agree with a plain QDateTime round trip in several time zones.
 * read must give one value per report object to each list, and note whether the first element
 * carries an id. It reports data only for a JSON body with status 1.
 */
#include "info/roads/RoadConditionPage.h"
#include "info/roads/SslkTableViewController.h"
#include "support/ScopedEnvironment.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// What the date formatter makes of a report time, the way the list shows it.
std::optional<QString> throughTheFormatter(const QString &text)
{
    // Any text that does not fit this pattern, or names no real date or time, gives an invalid
    // moment and so nullopt.
    const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        return std::nullopt;
    return moment.toString(QStringLiteral("MM-dd HH:mm"));
}

} // namespace

TEST(RoadConditionPageTest, TimesAreShownAsTheDateFormatterShowsThem)
{
    const char *texts[] = {
        "2014-11-05 08:30:00", "2016-02-29 23:59:59", "2014-03-30 02:30:00", "2014-10-26 02:30:00",
        "2014-02-30 08:00:00", "2014-13-01 00:00:00", "2014-11-05 24:00:00", "0000-01-01 00:00:00",
        "abcd-11-05 08:30:00", "2014-11-05 08:30",    "2014-1-05 08:30:00",  " 2014-11-05 08:30:00",
        "2014-11-05T08:30:00", "２０１４-11-05 08:30:00", "",
    };
    // Berlin skips 02:00-03:00 on 2014-03-30: a time the clock never shows moves.
    for (const char *zone : {"UTC", "Europe/Berlin", "Asia/Shanghai"}) {
        // A TZ change alone does not reach the C library's time functions until tzset re-reads it,
        // so each zone is applied before its texts run.
        ScopedEnvironment timeZone("TZ", zone);
        tzset();
        for (const char *text : texts) {
            SCOPED_TRACE(std::string(zone) + " " + text);
            // Both sides parse in the same zone, so a failure means the page and QDateTime
            // disagree. A zone that shifts or rejects a time would do so on both sides alike.
            EXPECT_EQ(RoadConditionPage::shownTime(QString::fromUtf8(text)), throughTheFormatter(QString::fromUtf8(text)));
        }
    }
    // Re-reads TZ once the loop's ScopedEnvironment objects are gone, so later tests get the C
    // library zone that TZ then holds.
    tzset();
}

TEST(RoadConditionPageTest, EveryObjectOfTheListGivesOneValueToEachList)
{
    // The string "x" is not a report and is skipped, leaving three objects and three entries per
    // list. firstId 250 is read from the string "250". lastId stays 0 because the last object has
    // no sslkid. The date "昨天" does not parse and is kept as it is. The number 7 as content
    // becomes "7". The unknown type "99" gets an empty status name, yet typeAndIdLines still pairs
    // it with id "0".
    const RoadConditionPage page = RoadConditionPage::read(R"({"status":1,"c":[
        {"sslkid":"250","type":3,"content":"事故","date":"2014-11-05 08:30:00"},
        "x",
        {"sslkid":249,"type":"1","content":7,"date":"昨天"},
        {"type":"99"}]})");
    EXPECT_TRUE(page.hasData);
    EXPECT_TRUE(page.firstHasId);
    EXPECT_EQ(page.firstId, 250);
    EXPECT_EQ(page.lastId, 0);
    EXPECT_EQ(page.dates, (QStringList{u"11-05 08:30"_s, u"昨天"_s, u""_s}));
    EXPECT_EQ(page.items, (QStringList{u"事故"_s, u"7"_s, u""_s}));
    EXPECT_EQ(page.types, (QStringList{SslkTableViewController::getStatusByType(u"3"_s).value(),
                                       SslkTableViewController::getStatusByType(u"1"_s).value(), u""_s}));
    EXPECT_EQ(page.typeAndIdLines(), (QStringList{u"3"_s, u"250"_s, u"1"_s, u"249"_s, u"99"_s, u"0"_s}));
    EXPECT_EQ(page.idLines, (QStringList{u"250"_s, u"249"_s, u"0"_s}));
}

TEST(RoadConditionPageTest, OnlyAFirstElementWithAnIdLetsAFirstLoadTakeThePage)
{
    // firstHasId holds only when the very first element of c is an object with an sslkid. A
    // leading string or an id-less object clears it, though later objects still count as entries.
    // Status 0 or a non-JSON body gives no data and no entries.
    const struct
    {
        QByteArray body;
        bool hasData;
        bool firstHasId;
        int entries;
    } cases[] = {
        {R"({"status":1,"c":[{"sslkid":5}]})", true, true, 1},
        {R"({"status":1,"c":["x",{"sslkid":5}]})", true, false, 1},
        {R"({"status":1,"c":[{"type":1},{"sslkid":5}]})", true, false, 2},
        {R"({"status":1,"c":[]})", true, false, 0},
        {R"({"status":1})", true, false, 0},
        {R"({"status":0,"c":[{"sslkid":5}]})", false, false, 0},
        {"<html>", false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const RoadConditionPage page = RoadConditionPage::read(c.body);
        EXPECT_EQ(page.hasData, c.hasData);
        EXPECT_EQ(page.firstHasId, c.firstHasId);
        EXPECT_EQ(page.dates.size(), c.entries);
        EXPECT_EQ(page.items.size(), c.entries);
        EXPECT_EQ(page.types.size(), c.entries);
    }
}
