/*
 * Checks the picture list reader, which keeps one title per entry, and the picture record reader,
 * which reads one title, picture and explanation. Both give no data for a zero status or for a
 * body that is no JSON object, and then leave every field empty.
 */
#include "common/service/readers/PictureListReply.h"
#include "common/service/PictureRecord.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PictureListReplyTest, EveryEntryKeepsItsPlaceSinceDiagramsAreAskedForByPosition)
{
    // Non-object entries and objects without a title keep their slot with an empty title, so a
    // position in titles matches a position in the reply. The numeric title 12 reads as "12". The
    // four odd entries of the second case give two notes, and an "xx" that is an object gives no
    // titles and one note.
    const struct { QByteArray body; bool hasData; QStringList titles; qsizetype problems; } cases[] = {
        {R"({"status":1,"xx":[{"title":"追尾事故","desc":"d"},{"title":"变道事故"}]})", true, {u"追尾事故"_s, u"变道事故"_s}, 0},
        {R"({"status":"1","xx":[{"title":12},{"desc":"no title"},"text",{"title":"后"}]})", true, {u"12"_s, u""_s, u""_s, u"后"_s}, 2},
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
        EXPECT_EQ(reply.problems.size(), c.problems) << reply.problems.join(u'|').toStdString();
    }
}

TEST(PictureRecordTest, ReadsTitlePictureAndExplanation)
{
    // An empty image text is kept as an empty text, while a missing image or a list is nullopt.
    // title and desc fall back to empty text, and the numeric title 5 reads as "5".
    const struct { QByteArray body; bool hasData; QString title; std::optional<QString> image; QString desc; } cases[] = {
        {R"({"status":1,"title":"追尾","image":"iVBO","desc":"后车全责"})", true, u"追尾"_s, QStringLiteral("iVBO"), u"后车全责"_s},
        {R"({"status":1,"title":"追尾","image":"","desc":"d"})", true, u"追尾"_s, QStringLiteral(""), u"d"_s},
        {R"({"status":1,"title":"追尾","desc":"d"})", true, u"追尾"_s, std::nullopt, u"d"_s},
        {R"({"status":1,"title":5,"image":[1],"desc":null})", true, u"5"_s, std::nullopt, u""_s},
        {R"({"status":0,"title":"t","image":"i","desc":"d"})", false, u""_s, std::nullopt, u""_s},
        {"not json", false, u""_s, std::nullopt, u""_s},
    };
    for (const auto &c : cases) {
        const PictureRecord record = PictureRecord::read(c.body);
        EXPECT_EQ(record.hasData(), c.hasData) << c.body.toStdString();
        EXPECT_EQ(record.title, c.title) << c.body.toStdString();
        EXPECT_EQ(record.image, c.image) << c.body.toStdString();
        EXPECT_EQ(record.desc, c.desc) << c.body.toStdString();
    }
}
