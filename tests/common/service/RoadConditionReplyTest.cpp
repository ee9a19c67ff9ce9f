/*
 * Checks the road condition reader: its status rule, the sslkid read as a 32-bit number, whether
 * the first report carries an id, and how each odd field is named in the notes.
 */
#include "common/service/readers/RoadConditionReply.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One table row: the body, whether it has data, whether its first report carries an id, the ids
// and types read in order, and how many notes arise.
struct Case
{
    const char *body;
    bool hasData;
    bool firstHasId;
    QList<qint32> ids;
    QStringList types;
    int problems;
};

TEST(RoadConditionReplyTest, ReadsStatusAndEveryReportInOrder)
{
    // The text status "2" still has data, so this reader takes a nonzero status. In the second
    // case "12abc" reads as 12 by its leading digits, and the three sparse reports give ten notes.
    // When the first entry is no object, or the list is empty, firstHasId is false.
    const Case cases[] = {
        {R"({"status":1,"c":[{"sslkid":"250","type":3,"content":"a","date":"d"},{"sslkid":249,"type":"3","content":"b","date":"d"}]})",
         true, true, {250, 249}, {u"3"_s, u"3"_s}, 0},
        {R"({"status":"2","c":[{"sslkid":"12abc"},{"sslkid":"abc"},{}]})", true, true, {12, 0, 0}, {u""_s, u""_s, u""_s}, 10},
        // A first report without an id: the reports are still there for a load more.
        {R"({"status":1,"c":[{"type":1},{"sslkid":7,"type":"4"}]})", true, false, {0, 7}, {u"1"_s, u"4"_s}, 5},
        {R"({"status":1,"c":[5,{"sslkid":-3}]})", true, false, {-3}, {u""_s}, 4},
        {R"({"status":1,"c":[]})", true, false, {}, {}, 0},
        {R"({"status":1,"c":{"sslkid":1}})", true, false, {}, {}, 1},
        {R"({"status":1})", true, false, {}, {}, 1},
        // Wraps like a 32-bit id.
        {R"({"status":1,"c":[{"sslkid":4294967297}]})", true, true, {2147483647}, {u""_s}, 3},
        {R"({"status":0,"c":[{"sslkid":1}]})", false, false, {}, {}, 0},
        {R"({"c":[{"sslkid":1}]})", false, false, {}, {}, 0},
        {R"({"status":null})", false, false, {}, {}, 0},
        {"<html>502</html>", false, false, {}, {}, 0},
        {"[1,2]", false, false, {}, {}, 0},
        {"", false, false, {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const RoadConditionReply reply = RoadConditionReply::read(c.body);
        EXPECT_EQ(reply.hasData(), c.hasData);
        EXPECT_EQ(reply.firstHasId, c.firstHasId);
        QList<qint32> ids;
        QStringList types;
        // Collects ids and types so that each case compares whole lists.
        for (const RoadConditionItem &item : reply.items) {
            ids << item.sslkid;
            types << item.type;
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(reply.problems.size(), c.problems) << reply.problems.join(QStringLiteral("; ")).toStdString();
    }
}

TEST(RoadConditionReplyTest, TextsComeAsSentNumbersInDecimalAndOddFieldsAreNamed)
{
    // Numbers in content and date become decimal texts and an embedded line break is kept. A null
    // or a list ends as empty text, with a note that names the entry and the field.
    const RoadConditionReply reply = RoadConditionReply::read(
        R"({"status":1,"c":[{"sslkid":1,"type":0,"content":"京港澳高速\n施工","date":"2014-11-05 08:30:00"},)"
        R"({"sslkid":2,"type":"1","content":12,"date":20141105},{"sslkid":3,"type":"2","content":null,"date":[]}]})");
    ASSERT_EQ(reply.items.size(), 3);
    EXPECT_EQ(reply.items[0].type, QStringLiteral("0"));
    EXPECT_EQ(reply.items[0].content, QStringLiteral("京港澳高速\n施工"));
    EXPECT_EQ(reply.items[0].date, QStringLiteral("2014-11-05 08:30:00"));
    EXPECT_EQ(reply.items[1].content, QStringLiteral("12"));
    EXPECT_EQ(reply.items[1].date, QStringLiteral("20141105"));
    EXPECT_EQ(reply.items[2].content, QString());
    EXPECT_EQ(reply.items[2].date, QString());
    EXPECT_EQ(reply.problems, (QStringList{u"c[2]: \"content\" is null, not a text"_s, u"c[2]: \"date\" is a list, not a text"_s}));
}

} // namespace
