/*
 * Checks the shared pieces the readers rest on: form URL encoding of request bodies, the status
 * envelope that parses a reply and judges its status, the text form of JSON values, a news item's
 * row text, the id cursor and the page cursor. integerValue underlies both the status rules and
 * the page total, so its clamping and its reading of leading digits are pinned down case by case.
 * Three status rules are compared on the same bodies, since readers differ in which one they
 * apply.
 */
#include "common/service/IdCursor.h"
#include "common/service/NewsItem.h"
#include "common/service/PageCursor.h"
#include "common/service/readers/AskReply.h"
#include "common/service/StatusEnvelope.h"
#include "platform/core/FormUrlEncoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <limits>

using Judgement = StatusEnvelope::Judgement;

// Letters, digits, minus, underscore and dot pass unchanged. Everything else, including the tilde,
// is written as percent bytes of its UTF-8 form, and a space becomes %20, not a plus.
TEST(FormEncodingTest, KeepsOnlyLettersDigitsAndThreeMarks)
{
    const struct { QString value; QString encoded; } cases[] = {
        {QStringLiteral("abcXYZ019-_."), QStringLiteral("abcXYZ019-_.")},
        {QStringLiteral("a b&c=d"), QStringLiteral("a%20b%26c%3Dd")},
        {QStringLiteral("冀A"), QStringLiteral("%E5%86%80A")},
        {QStringLiteral("0,0~*+/?#%"), QStringLiteral("0%2C0%7E%2A%2B%2F%3F%23%25")},
        {QStringLiteral("\n"), QStringLiteral("%0A")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormUrlEncoding::encode(c.value), c.encoded) << c.value.toStdString();
}

// Pairs are joined as key=value with & in the given order, keys are encoded like values, an empty
// value leaves "k%20y=", and no pairs give an empty body.
TEST(FormEncodingTest, FormBodyKeepsFieldOrderAndEncodesBothSides)
{
    EXPECT_EQ(FormUrlEncoding::body({{QStringLiteral("hphminfo"), QStringLiteral("冀A 1&2")},
                                     {QStringLiteral("sign"), QStringLiteral("ab=")},
                                     {QStringLiteral("k y"), QString()}}),
              QByteArray("hphminfo=%E5%86%80A%201%262&sign=ab%3D&k%20y="));
    EXPECT_EQ(FormUrlEncoding::body({}), QByteArray());
}

TEST(StatusEnvelopeTest, IntegerValueOfEveryKindOfValue)
{
    // Numbers are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. A text may have leading
    // spaces and a sign, then its leading digits count, and 0 when it has none. Values beyond
    // qint64 clamp to its ends rather than wrap, as 1e300 does. Booleans give 1 or 0; only null,
    // lists, objects and undefined give no value.
    const struct { QJsonValue value; std::optional<qint64> expected; } cases[] = {
        {QJsonValue(1), 1},
        {QJsonValue(2.9), 2},
        {QJsonValue(-2.9), -2},
        {QJsonValue(QStringLiteral("1")), 1},
        {QJsonValue(QStringLiteral("  -12abc")), -12},
        {QJsonValue(QStringLiteral("+7")), 7},
        {QJsonValue(QStringLiteral("abc")), 0},
        {QJsonValue(QString()), 0},
        {QJsonValue(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max()},
        {QJsonValue(QStringLiteral("9223372036854775808")), std::numeric_limits<qint64>::max()},
        {QJsonValue(QStringLiteral("99999999999999999999999")), std::numeric_limits<qint64>::max()},
        {QJsonValue(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min()},
        {QJsonValue(QStringLiteral(" -9223372036854775809x")), std::numeric_limits<qint64>::min()},
        {QJsonValue(QStringLiteral("-99999999999999999999999")), std::numeric_limits<qint64>::min()},
        {QJsonValue(1e300), std::numeric_limits<qint64>::max()},
        {QJsonValue(true), 1},
        {QJsonValue(false), 0},
        {QJsonValue(QJsonValue::Null), std::nullopt},
        {QJsonValue(QJsonArray{1}), std::nullopt},
        {QJsonValue(QJsonObject{{QStringLiteral("a"), 1}}), std::nullopt},
        {QJsonValue(QJsonValue::Undefined), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto actual = StatusEnvelope::integerValue(c.value);
        EXPECT_EQ(actual, c.expected) << QJsonDocument(QJsonArray{c.value}).toJson().toStdString();
    }
}

TEST(StatusEnvelopeTest, StatusRulesOnRepliesOfEveryShape)
{
    // There are three status rules. nonZero is any integer value other than zero. exactlyOne gives
    // Data for 1, NoData for 0 or no status, and Nothing for anything else, so a clamped huge
    // value is Nothing. textOne accepts only the text "1", and AskReply's accepted follows it.
    const struct {
        QByteArray body;
        bool nonZero;
        Judgement exactlyOne;
        bool textOne;
    } cases[] = {
        {R"({"status":"1","c":[]})", true, Judgement::Data, true},
        {R"({"status":1})", true, Judgement::Data, false},
        {R"({"status":2})", true, Judgement::Nothing, false},
        {R"({"status":-1})", true, Judgement::Nothing, false},
        {R"({"status":0})", false, Judgement::NoData, false},
        {R"({"status":"0"})", false, Judgement::NoData, false},
        {R"({"status":" 1x"})", true, Judgement::Data, false},
        {R"({"status":null})", false, Judgement::NoData, false},
        {R"({"status":true})", true, Judgement::Data, false},
        {R"({"status":"9223372036854775808"})", true, Judgement::Nothing, false},
        {R"({"status":"-9223372036854775808"})", true, Judgement::Nothing, false},
        {R"({"news":[]})", false, Judgement::NoData, false},
        {"<html><body>500</body></html>", false, Judgement::NoData, false},
        {R"([{"status":1}])", false, Judgement::NoData, false},
        {"1", false, Judgement::NoData, false},
        {"", false, Judgement::NoData, false},
        {R"({"status":1,"c":[)", false, Judgement::NoData, false},
        {"{\"status\":\"\xff\xfe\"}", false, Judgement::NoData, false},
    };
    for (const auto &c : cases) {
        const StatusEnvelope envelope = StatusEnvelope::parse(c.body);
        EXPECT_EQ(envelope.isNonZero(), c.nonZero) << c.body.toStdString();
        EXPECT_EQ(envelope.exactlyOne(), c.exactlyOne) << c.body.toStdString();
        EXPECT_EQ(envelope.isTextOne(), c.textOne) << c.body.toStdString();
        EXPECT_EQ(AskReply::read(c.body).accepted, c.textOne) << c.body.toStdString();
    }
}

TEST(StatusEnvelopeTest, PayloadReadsSafelyWhateverItsShape)
{
    // list yields entries only when the key holds a list; a text or a missing key gives an empty
    // list.
    const StatusEnvelope envelope =
        StatusEnvelope::parse(R"({"status":1,"c":[{"a":1},{"a":2}],"xx":"text","pagetotal":3})");
    EXPECT_TRUE(envelope.isObject());
    EXPECT_EQ(envelope.list(QStringLiteral("c")).size(), 2);
    EXPECT_TRUE(envelope.list(QStringLiteral("xx")).isEmpty());
    EXPECT_TRUE(envelope.list(QStringLiteral("news")).isEmpty());
    // The numeric pagetotal 3 comes back from text as "3".
    EXPECT_EQ(StatusEnvelope::text(envelope.value(QStringLiteral("pagetotal"))), QStringLiteral("3"));
    EXPECT_FALSE(StatusEnvelope::parse("[1,2]").isObject());
}

TEST(StatusEnvelopeTest, TextFormShowsNumbersInDecimal)
{
    // An integral double such as 1e10 prints all its digits instead of an exponent form; null,
    // undefined and lists give empty text.
    const struct { QJsonValue value; QString text; } cases[] = {
        {QJsonValue(QStringLiteral("石家庄")), QStringLiteral("石家庄")},
        {QJsonValue(15752), QStringLiteral("15752")},
        {QJsonValue(-3), QStringLiteral("-3")},
        {QJsonValue(1.5), QStringLiteral("1.5")},
        {QJsonValue(1e10), QStringLiteral("10000000000")},
        {QJsonValue(QJsonValue::Null), QString()},
        {QJsonValue(QJsonValue::Undefined), QString()},
        {QJsonValue(QJsonArray{1}), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatusEnvelope::text(c.value), c.text);
}

TEST(NewsItemTest, RowTextJoinsThreeFieldsWithMissingOnesEmpty)
{
    // rowText reads title, inputtime and desc from a JSON object and leaves out id. A numeric
    // title becomes text and missing keys leave empty lines, so an empty object gives just two
    // line breaks.
    EXPECT_EQ(NewsItem::rowText({{QStringLiteral("id"), 5},
                                 {QStringLiteral("title"), QStringLiteral("标题")},
                                 {QStringLiteral("inputtime"), QStringLiteral("2014-05-01")},
                                 {QStringLiteral("desc"), QStringLiteral("简介")}}),
              QStringLiteral("标题\n2014-05-01\n简介"));
    EXPECT_EQ(NewsItem::rowText({{QStringLiteral("title"), 7}}), QStringLiteral("7\n\n"));
    EXPECT_EQ(NewsItem::rowText({}), QStringLiteral("\n\n"));
}

TEST(IdCursorTest, IdValueReadsNumbersAndTexts)
{
    // idValue reads like integerValue but clamps to qint32: "2147483648" and 4294967297 give its
    // largest value. A text without digits, null and undefined give 0.
    const struct { QJsonValue id; int expected; } cases[] = {
        {QJsonValue(120), 120},
        {QJsonValue(QStringLiteral("101")), 101},
        {QJsonValue(QStringLiteral("x")), 0},
        {QJsonValue(QJsonValue::Null), 0},
        {QJsonValue(QJsonValue::Undefined), 0},
        {QJsonValue(-5), -5},
        {QJsonValue(QStringLiteral("2147483648")), std::numeric_limits<qint32>::max()},
        {QJsonValue(QStringLiteral("9223372036854775808")), std::numeric_limits<qint32>::max()},
        {QJsonValue(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint32>::min()},
        {QJsonValue(4294967297.0), std::numeric_limits<qint32>::max()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IdCursor::idValue(c.id), c.expected);
    // A new id cursor starts with both ids at 0.
    const IdCursor fresh;
    EXPECT_EQ(fresh.newestId, 0);
    EXPECT_EQ(fresh.oldestId, 0);
}

TEST(PageCursorTest, StepsStayWithinOneAndTheTotal)
{
    // A new cursor is on page 1 and never leaves the range from 1 to the total: previous at page 1
    // stays, and next without a total stays.
    PageCursor cursor;
    EXPECT_EQ(cursor.page(), QStringLiteral("1"));
    cursor.previous();
    EXPECT_EQ(cursor.page(), QStringLiteral("1"));
    cursor.next(); // no total yet: stays
    EXPECT_EQ(cursor.page(), QStringLiteral("1"));

    // The text total "3" counts as 3, so two steps reach page 3 and a third step stays there.
    cursor.setPageTotal(QJsonValue(QStringLiteral("3")));
    cursor.next();
    cursor.next();
    EXPECT_EQ(cursor.page(), QStringLiteral("3"));
    cursor.next();
    EXPECT_EQ(cursor.page(), QStringLiteral("3"));
    cursor.previous();
    EXPECT_EQ(cursor.page(), QStringLiteral("2"));

    // Page 2 with the total cut to 1 goes back to 1 on next, because next clamps the page to the
    // total.
    cursor.setPageTotal(QJsonValue(1)); // the total shrank below the page
    cursor.next();
    EXPECT_EQ(cursor.page(), QStringLiteral("1"));
}

TEST(PageCursorTest, StepsAreOfferedExactlyWhereTheyWouldMove)
{
    // hasPrevious is true above page 1. hasNext is true only when a usable total lies above the
    // page, so page 2 with a null total offers previous but not next.
    const struct { int page; QJsonValue total; bool previous; bool next; } cases[] = {
        {1, QJsonValue(QJsonValue::Undefined), false, false},
        {1, QJsonValue(3), false, true},
        {2, QJsonValue(QStringLiteral("3")), true, true},
        {3, QJsonValue(3), true, false},
        {3, QJsonValue(1), true, false},
        {1, QJsonValue(QStringLiteral("abc")), false, false},
        {2, QJsonValue(QJsonValue::Null), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        PageCursor cursor;
        // The walk needs a total at least as high as the target page, since next does not move
        // without one.
        cursor.setPageTotal(QJsonValue(c.page));
        for (int i = 1; i < c.page; ++i)
            cursor.next();
        ASSERT_EQ(cursor.page(), QString::number(c.page));
        cursor.setPageTotal(c.total);
        EXPECT_EQ(cursor.hasPrevious(), c.previous);
        EXPECT_EQ(cursor.hasNext(), c.next);
        // Without a usable total a step on stays where it is.
        const QString before = cursor.page();
        cursor.next();
        // The page must stay put only when no usable total exists; with a total below the page,
        // next may move it down, as in page 3 with a total of 1.
        if (!c.next && !StatusEnvelope::integerValue(c.total).value_or(0)) {
            EXPECT_EQ(cursor.page(), before);
        }
    }
}
