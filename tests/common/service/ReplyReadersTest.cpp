/*
 * Checks the news list and slide list readers against good replies, ids of every form and every
 * broken shape a reply can take. The news reader judges a status and keeps only objects as
 * articles. The slide reader reads no status and keeps a slot for every entry. The bad-shapes test
 * turns each slide payload into a news payload behind status 1, so both readers meet the same
 * bytes. The last tests check that large lists are read whole and that notes stop at a fixed cap.
 */
#include "common/service/readers/NewsListReply.h"
#include "common/service/ReplyFields.h"
#include "common/service/readers/SlideListReply.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Joins the notes with bars for a failure message.
QString joined(const QStringList &problems)
{
    return problems.join(QLatin1Char('|'));
}

} // namespace

TEST(NewsListReplyTest, ReadsArticlesWithIdsAsNumbersOrTexts)
{
    // One id is a number and one is a text, and both read as the same text and number. rowText
    // joins title, inputtime and desc with line breaks, so the empty inputtime of the second
    // article leaves an empty middle line and its numeric title 7 reads as "7".
    const NewsListReply reply = NewsListReply::read(R"({"status":1,"news":[
        {"id":120,"title":"标题","inputtime":"2014-05-01 08:00","desc":"简介"},
        {"id":"101","title":7,"inputtime":"","desc":"b"}]})");
    ASSERT_TRUE(reply.hasData());
    ASSERT_EQ(reply.news.size(), 2);
    EXPECT_EQ(reply.news[0].id, QStringLiteral("120"));
    EXPECT_EQ(reply.news[0].idValue(), 120);
    EXPECT_EQ(reply.news[0].rowText(), QStringLiteral("标题\n2014-05-01 08:00\n简介"));
    EXPECT_EQ(reply.news[1].id, QStringLiteral("101"));
    EXPECT_EQ(reply.news[1].idValue(), 101);
    EXPECT_EQ(reply.news[1].rowText(), QStringLiteral("7\n\nb"));
    EXPECT_TRUE(reply.problems.isEmpty()) << joined(reply.problems).toStdString();
}

TEST(NewsListReplyTest, IdsKeepTheirTextAndGiveTheCursorTheirLeadingDigits)
{
    // Each case puts one raw JSON id into a one-article reply. The text keeps the id as sent,
    // while idValue takes only the leading digits: " 12x" gives 12 after the space, "abc" gives 0
    // and 1.5 gives 1. null, true and an object give no id text, yet the article is still kept.
    const struct { QByteArray id; std::optional<QString> text; int value; } cases[] = {
        {"120", QStringLiteral("120"), 120},
        {R"("120")", QStringLiteral("120"), 120},
        {R"(" 12x")", QStringLiteral(" 12x"), 12},
        {R"("abc")", QStringLiteral("abc"), 0},
        {R"("")", QString(), 0},
        {"-7", QStringLiteral("-7"), -7},
        {"1.5", QStringLiteral("1.5"), 1},
        {"null", std::nullopt, 0},
        {"true", std::nullopt, 0},
        {"{}", std::nullopt, 0},
    };
    for (const auto &c : cases) {
        // The raw id bytes are spliced into the body, so each id arrives with its own JSON type.
        const NewsListReply reply = NewsListReply::read(R"({"status":1,"news":[{"id":)" + c.id + "}]}");
        ASSERT_EQ(reply.news.size(), 1) << c.id.toStdString();
        EXPECT_EQ(reply.news[0].id, c.text) << c.id.toStdString();
        EXPECT_EQ(reply.news[0].idValue(), c.value) << c.id.toStdString();
    }
}

TEST(SlideListReplyTest, ReadsEverySlideInOrderWithoutReadingStatus)
{
    // The status here is 0 and both slides are still read, since this reader does not look at
    // status. catid and id may be a number or a text and both end as decimal text.
    const SlideListReply reply = SlideListReply::read(R"({"status":0,"xx":[
        {"title":"头条","thumb":"http://img.example/a.png","catid":65,"id":"15752"},
        {"title":"二","thumb":"http://img.example/b.png","catid":"66","id":15701}]})");
    ASSERT_EQ(reply.xx.size(), 2);
    EXPECT_EQ(reply.xx[0].title, QStringLiteral("头条"));
    EXPECT_EQ(reply.xx[0].thumb, QStringLiteral("http://img.example/a.png"));
    EXPECT_EQ(reply.xx[0].catid, QStringLiteral("65"));
    EXPECT_EQ(reply.xx[0].id, QStringLiteral("15752"));
    EXPECT_EQ(reply.xx[1].catid, QStringLiteral("66"));
    EXPECT_EQ(reply.xx[1].id, QStringLiteral("15701"));
    EXPECT_TRUE(reply.problems.isEmpty()) << joined(reply.problems).toStdString();
}

// The bad shapes a reply can take, through every reader: nothing throws or crashes, what can be
// read is read, and the notes say what could not.
TEST(ReplyReadersTest, BadShapesReadAsNoDataOrAsWhatIsThere)
{
    const struct {
        const char *shape;
        QByteArray body;
        bool readable; // a JSON object, so that a news list behind "status":1 has data
        qsizetype newsCount;
        qsizetype slideCount;
        QStringList notes; // of the slide reader, on "xx"
    } cases[] = {
        {"empty body", "", false, 0, 0, {u"the reply is not a JSON object"_s}},
        {"HTML page", "<html><body>500</body></html>", false, 0, 0, {u"the reply is not a JSON object"_s}},
        {"cut short", R"({"xx":[{"title":"a"},)", false, 0, 0, {u"the reply is not a JSON object"_s}},
        {"JSON list", R"([{"title":"a"}])", false, 0, 0, {u"the reply is not a JSON object"_s}},
        {"JSON scalar", "1", false, 0, 0, {u"the reply is not a JSON object"_s}},
        {"not UTF-8", "{\"xx\":[{\"title\":\"\xff\xfe\"}]}", false, 0, 0, {u"the reply is not a JSON object"_s}},
        {"list missing", R"({})", true, 0, 0, {uR"("xx" is missing)"_s}},
        {"list null", R"({"xx":null})", true, 0, 0, {uR"("xx" is null, not a list)"_s}},
        {"list a text", R"({"xx":"a,b"})", true, 0, 0, {uR"("xx" is a text, not a list)"_s}},
        {"list an object", R"({"xx":{"0":{"title":"a"}}})", true, 0, 0, {uR"("xx" is an object, not a list)"_s}},
        {"empty list", R"({"xx":[]})", true, 0, 0, {}},
        {"entries not objects", R"({"xx":[1,"a",null,[],{"title":"t","thumb":"u","catid":1,"id":2}]})", true, 1, 5,
         {u"xx[0] is a number, not an object"_s, u"xx[1] is a text, not an object"_s, u"xx[2] is null, not an object"_s,
          u"xx[3] is a list, not an object"_s}},
        {"fields missing", R"({"xx":[{}]})", true, 1, 1,
         {uR"(xx[0]: "title" is missing)"_s, uR"(xx[0]: "thumb" is missing)"_s, uR"(xx[0]: "catid" is missing)"_s,
          uR"(xx[0]: "id" is missing)"_s}},
        {"fields of wrong types", R"({"xx":[{"title":["a"],"thumb":{"u":1},"catid":true,"id":null}]})", true, 1, 1,
         {uR"(xx[0]: "title" is a list, not a text)"_s, uR"(xx[0]: "thumb" is an object, not a text)"_s,
          uR"(xx[0]: "catid" is true or false, not a text)"_s, uR"(xx[0]: "id" is null, not a text)"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        const SlideListReply slides = SlideListReply::read(c.body);
        EXPECT_EQ(slides.xx.size(), c.slideCount);
        EXPECT_EQ(slides.problems, c.notes);

        // The same payload as a news list behind a status of 1.
        QByteArray news = c.body;
        // Renames the list key so the same entries become the news list; a body without the key is
        // left as it is.
        news.replace("\"xx\"", "\"news\"");
        // Only bodies that open an object get a status. A bare "{}" takes it without a trailing
        // comma and every other object takes it with one, so a well-formed object stays
        // well-formed. Lists, scalars and HTML are left untouched.
        if (news.startsWith("{"))
            news.insert(1, news == "{}" ? R"("status":1)" : R"("status":1,)");
        const NewsListReply reply = NewsListReply::read(news);
        // A body that is no object gives no data even behind the inserted status, while any object
        // with status 1 has data whether or not its list can be used.
        EXPECT_EQ(reply.hasData(), c.readable);
        EXPECT_EQ(reply.news.size(), c.newsCount);
    }
}

TEST(ReplyReadersTest, SlidesKeepTheirPlacesAndNewsLeavesOutWhatIsNoArticle)
{
    // The number 7 still takes slot 0 with an empty title, so the object stays at position 1.
    const SlideListReply slides = SlideListReply::read(R"({"xx":[7,{"title":"b","id":2}]})");
    ASSERT_EQ(slides.xx.size(), 2);
    EXPECT_EQ(slides.xx[0].title, QString());
    EXPECT_EQ(slides.xx[1].title, QStringLiteral("b"));

    // The news reader drops the 7 and keeps only the object, whose numeric id becomes the text
    // "2".
    const NewsListReply news = NewsListReply::read(R"({"status":"1","news":[7,{"title":"b","id":2}]})");
    ASSERT_EQ(news.news.size(), 1);
    EXPECT_EQ(news.news[0].title, QStringLiteral("b"));
    EXPECT_EQ(news.news[0].id, QStringLiteral("2"));
}

TEST(ReplyReadersTest, HugeListsAreReadWhole)
{
    // Twenty thousand entries are built in order, so the last one is known to have id 19999 and
    // title t19999.
    constexpr int count = 20000;
    QByteArray news = R"({"status":1,"news":[)";
    QByteArray slides = R"({"xx":[)";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray separator = i ? "," : "";
        news += separator + R"({"id":)" + n + R"(,"title":"t)" + n + R"(","inputtime":"i","desc":"d"})";
        slides += separator + R"({"title":"t)" + n + R"(","thumb":"u","catid":65,"id":)" + n + "}";
    }
    news += "]}";
    slides += "]}";

    const NewsListReply newsReply = NewsListReply::read(news);
    ASSERT_EQ(newsReply.news.size(), count);
    EXPECT_EQ(newsReply.news.last().idValue(), count - 1);
    EXPECT_EQ(newsReply.news.last().title, QStringLiteral("t19999"));
    EXPECT_TRUE(newsReply.problems.isEmpty());

    const SlideListReply slideReply = SlideListReply::read(slides);
    ASSERT_EQ(slideReply.xx.size(), count);
    EXPECT_EQ(slideReply.xx.last().id, QStringLiteral("19999"));
    EXPECT_TRUE(slideReply.problems.isEmpty());
}

TEST(ReplyReadersTest, ALongListOfBadEntriesCostsABoundedNumberOfNotes)
{
    QByteArray slides = R"({"xx":[)";
    // Odd positions hold the number 7 and even positions hold an object with only a title, so
    // thousands of notes would be due.
    for (int i = 0; i < 5000; ++i)
        slides += (i ? "," : "") + QByteArray(i % 2 ? "7" : R"({"title":"t"})");
    slides += "]}";
    const SlideListReply reply = SlideListReply::read(slides);
    ASSERT_EQ(reply.xx.size(), 5000);
    // Index 4998 is even, so it is an object and keeps its title.
    EXPECT_EQ(reply.xx.at(4998).title, QStringLiteral("t"));
    // The reader keeps MaximumNotes notes and then adds one closing note, hence the extra one.
    ASSERT_EQ(reply.problems.size(), ReplyFields::MaximumNotes + 1);
    EXPECT_EQ(reply.problems.first(), QStringLiteral("xx[1] is a number, not an object"));
    EXPECT_EQ(reply.problems.last(), QStringLiteral("more problems, not noted"));
}
