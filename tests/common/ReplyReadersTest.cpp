/*
 * Checks the news-list reader. A list whose ids come as numbers or texts reads into articles with
 * text ids and numeric id values. Each malformed body yields the expected data flag, item count
 * and problem notes.
 */
#include "common/NewsListReply.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

// Numbers in text fields come out as text: id 120 gives "120" and title 7 gives "7". rowText joins
// title, time and description with line breaks, so an empty time leaves an empty middle line.
TEST(NewsListReplyTest, ReadsArticlesWithIdsAsNumbersOrTexts)
{
    const NewsListReply reply = NewsListReply::read(R"({"status":1,"news":[
        {"id":120,"title":"标题","inputtime":"2014-05-01 08:00","desc":"简介"},
        {"id":"101","title":7,"inputtime":"","desc":"b"}]})");
    ASSERT_TRUE(reply.hasData);
    ASSERT_EQ(reply.news.size(), 2);
    EXPECT_EQ(reply.news[0].id, QStringLiteral("120"));
    EXPECT_EQ(reply.news[0].idValue(), 120);
    EXPECT_EQ(reply.news[0].rowText(), QStringLiteral("标题\n2014-05-01 08:00\n简介"));
    EXPECT_EQ(reply.news[1].id, QStringLiteral("101"));
    EXPECT_EQ(reply.news[1].idValue(), 101);
    EXPECT_EQ(reply.news[1].rowText(), QStringLiteral("7\n\nb"));
    EXPECT_TRUE(reply.problems.isEmpty()) << reply.problems.join(QLatin1Char('|')).toStdString();
}

TEST(NewsListReplyTest, SaysWhatIsMissingOrOfTheWrongType)
{
    // A non-object entry is dropped and the rest are kept. A status of 0, a missing status, or a
    // body that is not JSON gives no data and no problems at all.
    const struct { QByteArray body; bool hasData; qsizetype items; QStringList problems; } cases[] = {
        {R"({"status":1,"news":[{"id":[1],"title":null,"desc":"d"}]})", true, 1,
         {R"(news[0]: "id" is a list, not a text)", R"(news[0]: "title" is null, not a text)",
          R"(news[0]: "inputtime" is missing)"}},
        {R"({"status":1,"news":[3,{"id":1,"title":"t","inputtime":"i","desc":"d"}]})", true, 1,
         {"news[0] is a number, not an object"}},
        {R"({"status":1,"news":{"id":1}})", true, 0, {R"("news" is an object, not a list)"}},
        {R"({"status":1})", true, 0, {R"("news" is missing)"}},
        {R"({"status":0,"news":[{"id":1}]})", false, 0, {}},
        {R"({"news":[{"id":1}]})", false, 0, {}},
        {"<html>500</html>", false, 0, {}},
    };
    for (const auto &c : cases) {
        const NewsListReply reply = NewsListReply::read(c.body);
        EXPECT_EQ(reply.hasData, c.hasData) << c.body.toStdString();
        EXPECT_EQ(reply.news.size(), c.items) << c.body.toStdString();
        EXPECT_EQ(reply.problems, c.problems) << c.body.toStdString();
    }
}
