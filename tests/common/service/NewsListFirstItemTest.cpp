// The paged article lists take a reply only when the list's first item, whatever it is, carries an
// "id": a first item that is no object does not hand the test on to the next one.
#include "common/service/ArticlePage.h"

#include <QByteArray>
#include <gtest/gtest.h>

TEST(NewsListFirstItemTest, TheFirstItemOfTheListDecidesNotTheFirstObject)
{
    const struct
    {
        QByteArray body;
        int rows;
        int newestId;
        int oldestId;
    } cases[] = {
        {R"({"status":1,"news":["x",{"id":5}]})", 0, 0, 0},
        {R"({"status":1,"news":[null,{"id":5}]})", 0, 0, 0},
        {R"({"status":1,"news":[7,{"id":5}]})", 0, 0, 0},
        {R"({"status":1,"news":[[{"id":6}],{"id":5}]})", 0, 0, 0},
        {R"({"status":1,"news":[{"title":"t"},{"id":5}]})", 0, 0, 0},
        {R"({"status":1,"news":[]})", 0, 0, 0},
        {R"({"status":1,"news":[{"id":5}]})", 1, 5, 5},
        {R"({"status":1,"news":[{"id":"9"},"x",{"title":"t"},{"id":4}]})", 3, 9, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const ArticlePage page = ArticlePage::read(c.body, QStringLiteral("65"));
        EXPECT_TRUE(page.hasData);
        EXPECT_EQ(page.texts.size(), c.rows);
        EXPECT_EQ(page.addresses.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(page.newestId, c.newestId);
            EXPECT_EQ(page.oldestId, c.oldestId);
        }
    }
}
