#include "common/service/readers/PictureListReply.h"
#include "common/service/PictureRecord.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

TEST(PictureListReplyTest, EveryEntryKeepsItsPlaceSinceDiagramsAreAskedForByPosition)
{
    const struct { QByteArray body; bool hasData; QStringList titles; qsizetype problems; } cases[] = {
        {R"({"status":1,"xx":[{"title":"追尾事故","desc":"d"},{"title":"变道事故"}]})", true, {"追尾事故", "变道事故"}, 0},
        {R"({"status":"1","xx":[{"title":12},{"desc":"no title"},"text",{"title":"后"}]})", true, {"12", "", "", "后"}, 2},
        {R"({"status":1,"xx":[]})", true, {}, 0},
        {R"({"status":1,"xx":{"title":"t"}})", true, {}, 1},
        {R"({"status":0,"xx":[{"title":"t"}]})", false, {}, 0},
        {R"([{"title":"t"}])", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const auto &c : cases) {
        const PictureListReply reply = PictureListReply::read(c.body);
        EXPECT_EQ(reply.hasData(), c.hasData) << c.body.toStdString();
        EXPECT_EQ(reply.titles, c.titles) << c.body.toStdString();
        EXPECT_EQ(reply.problems.size(), c.problems) << reply.problems.join('|').toStdString();
    }
}

TEST(PictureRecordTest, ReadsTitlePictureAndExplanation)
{
    const struct { QByteArray body; bool hasData; QString title; std::optional<QString> image; QString desc; } cases[] = {
        {R"({"status":1,"title":"追尾","image":"iVBO","desc":"后车全责"})", true, "追尾", QStringLiteral("iVBO"), "后车全责"},
        {R"({"status":1,"title":"追尾","image":"","desc":"d"})", true, "追尾", QStringLiteral(""), "d"},
        {R"({"status":1,"title":"追尾","desc":"d"})", true, "追尾", std::nullopt, "d"},
        {R"({"status":1,"title":5,"image":[1],"desc":null})", true, "5", std::nullopt, ""},
        {R"({"status":0,"title":"t","image":"i","desc":"d"})", false, "", std::nullopt, ""},
        {"not json", false, "", std::nullopt, ""},
    };
    for (const auto &c : cases) {
        const PictureRecord record = PictureRecord::read(c.body);
        EXPECT_EQ(record.hasData(), c.hasData) << c.body.toStdString();
        EXPECT_EQ(record.title, c.title) << c.body.toStdString();
        EXPECT_EQ(record.image, c.image) << c.body.toStdString();
        EXPECT_EQ(record.desc, c.desc) << c.body.toStdString();
    }
}
