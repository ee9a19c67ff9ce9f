/*
 * Checks the readers for bus group and bus line replies. Each body is read into entries, and the
 * tests compare the data flag, the kept entries in order, and the count of noted problems.
 */
#include "common/service/readers/BusGroupsReply.h"
#include "common/service/readers/BusLinesReply.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(BusGroupsReplyTest, ReadsTheGroupsThatCanBeShownAndOpened)
{
    struct Case
    {
        const char *what;
        QByteArray body;
        bool hasData;
        QStringList names;
        QStringList typeIds;
    };
    // A status given as a non-zero text counts as data, while 0 or null does not. A list key that
    // is not a list still gives data, just no groups. Of the six entries in the last case, only
    // {"name":5,"typeid":6.5} has both keys as text or number, and its numbers become "5" and
    // "6.5".
    const Case cases[] = {
        {"groups in order", R"({"status":1,"xx":[{"name":"A","typeid":"1"},{"name":"B","typeid":2}]})", true,
         {u"A"_s, u"B"_s}, {u"1"_s, u"2"_s}},
        {"status as text", R"({"status":"3","xx":[{"name":"A","typeid":"x y"}]})", true, {u"A"_s}, {u"x y"_s}},
        {"status 0", R"({"status":0,"xx":[{"name":"A","typeid":"1"}]})", false, {}, {}},
        {"status null", R"({"status":null,"xx":[{"name":"A","typeid":"1"}]})", false, {}, {}},
        {"empty body", "", false, {}, {}},
        {"xx not a list", R"({"status":1,"xx":{"name":"A","typeid":"1"}})", true, {}, {}},
        {"lacking keys", R"({"status":1,"xx":[{"name":"A"},{"typeid":"2"},{"name":[],"typeid":"3"},)"
                         R"({"name":"D","typeid":{}},"E",{"name":5,"typeid":6.5}]})",
         true, {u"5"_s}, {u"6.5"_s}},
    };
    for (const Case &c : cases) {
        const BusGroupsReply reply = BusGroupsReply::read(c.body);
        EXPECT_EQ(reply.hasData(), c.hasData) << c.what;
        QStringList names;
        QStringList typeIds;
        for (const auto &group : reply.groups) {
            names << group.name;
            typeIds << group.typeId;
        }
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(typeIds, c.typeIds) << c.what;
    }
    EXPECT_TRUE(BusGroupsReply::read(cases[0].body).problems.isEmpty());
    // Five entries were dropped in that case, and each leaves one note.
    EXPECT_EQ(BusGroupsReply::read(cases[6].body).problems.size(), 5) << "each unreadable entry is noted";
}

TEST(BusLinesReplyTest, KeepsNamedLinesWithOrWithoutTheirText)
{
    // Only entries with "line" are kept, so the one without it and the bare 7 are dropped. A
    // missing or null "c" leaves c empty rather than holding an empty text.
    const BusLinesReply reply = BusLinesReply::read(
        R"({"status":1,"xx":[{"line":"1号线","c":"每30分钟一班"},{"c":"无名"},{"line":"2号线"},{"line":"3号线","c":null},7]})");
    ASSERT_TRUE(reply.hasData());
    ASSERT_EQ(reply.lines.size(), 3);
    EXPECT_EQ(reply.lines.at(0).line, QStringLiteral("1号线"));
    EXPECT_EQ(reply.lines.at(0).c, QStringLiteral("每30分钟一班"));
    EXPECT_EQ(reply.lines.at(1).line, QStringLiteral("2号线"));
    EXPECT_FALSE(reply.lines.at(1).c);
    EXPECT_FALSE(reply.lines.at(2).c);

    // A status of 0, a body that is not JSON, and a top-level list all give no data and no lines.
    for (const QByteArray &body : {QByteArray(R"({"status":0,"xx":[{"line":"1","c":"2"}]})"), QByteArray("<html>"),
                                  QByteArray(R"([{"line":"1","c":"2"}])")}) {
        const BusLinesReply none = BusLinesReply::read(body);
        EXPECT_FALSE(none.hasData()) << body.constData();
        EXPECT_TRUE(none.lines.isEmpty()) << body.constData();
    }
}

} // namespace
