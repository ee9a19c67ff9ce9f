/*
 * Checks how JdccxQuery builds its hphminfo text, "time_" followed by province, city and plate,
 * then "_type_code", and how it signs that text with 31 lowercase hex digits, plus how
 * SignDigitRule parses a digit rule. KnownScheme sets TAVRIN_SIGN_PREFIX, TAVRIN_SIGN_SUFFIX and
 * TAVRIN_SIGN_DIGIT_RULE for as long as it lives, so tests that build one sign with a known
 * scheme. CompiledInSchemeMatchesTheStandinService instead requires all three to be unset. For
 * example, time 1400000000 with plate "12345" and the defaults gives
 * "1400000000_冀A12345_小型汽车_3456".
 */
#include "lookups/vehicle/JdccxQuery.h"

#include "VehicleRoutes.h"
#include "common/service/SignDigitRule.h"
#include "lookups/vehicle/JdccxDetail.h"
#include "lookups/vehicle/Utils.h"
#include "support/ScopedEnvironment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Province, city and vehicle type are fixed, so each test varies only the plate and the code.
JdccxDetail detail(const QString &plate, const QString &code = QStringLiteral("3456"))
{
    return {QStringLiteral("冀"), QStringLiteral("A"), plate, QStringLiteral("小型汽车"), code};
}

// A known scheme: prefix, suffix, and the rule taking digits 31 down to 1.
class KnownScheme
{
public:
    // All three variables are set when a KnownScheme is built and held by its members for its
    // lifetime.
    KnownScheme()
        : prefix("TAVRIN_SIGN_PREFIX", "0123456789")
        , suffix("TAVRIN_SIGN_SUFFIX", "abcdefghijklmn")
        , rule("TAVRIN_SIGN_DIGIT_RULE", "31,30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1")
    {
    }

private:
    ScopedEnvironment prefix, suffix, rule;
};

} // namespace

TEST(JdccxQueryTest, SignsTheQueryTextWithTheConfiguredScheme)
{
    KnownScheme scheme;
    // Worked out apart from this code: MD5 over the UTF-8 bytes of prefix + text + suffix, MD5
    // over that digest's 32 hex digits, then the digits at 31, 30, ..., 1.
    const JdccxQuery query = JdccxQuery::make(detail(QStringLiteral("12345")), 1400000000);
    EXPECT_EQ(query.hphminfo, QStringLiteral("1400000000_冀A12345_小型汽车_3456"));
    EXPECT_EQ(query.sign, QStringLiteral("abd58e72ca819f8ed40e20cc0ed8c77"));

    const Utils utils;
    // surroundStrSend puts the prefix before the text and the suffix after it.
    EXPECT_EQ(utils.surroundStrSend(QStringLiteral("x")), QStringLiteral("0123456789xabcdefghijklmn"));
    // encryptSendString yields the 32 lowercase hex digits of MD5; "abc" gives its well-known
    // digest.
    EXPECT_EQ(utils.encryptSendString(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(JdccxQueryTest, CompiledInSchemeMatchesTheStandinService)
{
    // All three variables must be unset so that signature falls back to the scheme built into the
    // code.
    for (const char *name : {"TAVRIN_SIGN_PREFIX", "TAVRIN_SIGN_SUFFIX", "TAVRIN_SIGN_DIGIT_RULE"})
        ASSERT_FALSE(qEnvironmentVariableIsSet(name)) << name;
    const QString q = QStringLiteral("1400000000_冀A12345_小型汽车_3456");
    EXPECT_EQ(JdccxQuery::signature(q), QStringLiteral("6327b4efffcccaaa02cca560136d8a1"));
    // VehicleRoutes::expectedSign must produce the same sign as JdccxQuery::signature for the same
    // text.
    EXPECT_EQ(VehicleRoutes::expectedSign(q), JdccxQuery::signature(q));
}

TEST(JdccxQueryTest, SignIsAlways31LowerCaseHexDigits)
{
    KnownScheme scheme;
    static const QRegularExpression hex31(QStringLiteral("^[0-9a-f]{31}$"));
    // An empty text, a single underscore, a real query, the 32-bit minimum time and 300 percent
    // signs must each still give exactly 31 digits.
    const QString texts[] = {QString(), QStringLiteral("_"), QStringLiteral("1400000000_冀A12345_小型汽车_3456"),
                             QStringLiteral("-2147483648____"), QString(300, QLatin1Char('%'))};
    for (const QString &text : texts)
        EXPECT_TRUE(hex31.match(JdccxQuery::signature(text)).hasMatch()) << text.toStdString();
}

TEST(JdccxQueryTest, TrimsEachPartAtItsEndsAndKeepsWhatIsInside)
{
    const JdccxDetail entries{QStringLiteral(" 冀\t"), QStringLiteral("\nA "), QStringLiteral("  12 3_4\u3000"),
                              QStringLiteral(" 小型 汽车 "), QStringLiteral("\r\n34 56 ")};
    // Tabs, newlines, carriage returns and the ideographic space U+3000 are cut from the ends of
    // each part, while inner spaces stay. An empty detail gives "7" plus three empty parts:
    // "7___".
    EXPECT_EQ(JdccxQuery::queryText(entries, 7), QStringLiteral("7_冀A12 3_4_小型 汽车_34 56"));
    EXPECT_EQ(JdccxQuery::queryText(JdccxDetail{}, 7), QStringLiteral("7___"));
}

TEST(JdccxQueryTest, RequestTimeIsClampedToSigned32Bits)
{
    EXPECT_EQ(JdccxQuery::requestTime(1400000000), 1400000000);
    // 2^31 is one past the 32-bit maximum and clamps to 2147483647, while -2^40 clamps to the
    // minimum.
    EXPECT_EQ(JdccxQuery::requestTime(qint64(1) << 31), std::numeric_limits<qint32>::max());
    EXPECT_EQ(JdccxQuery::requestTime(-(qint64(1) << 40)), std::numeric_limits<qint32>::min());
    // 5000000000 seconds is out of 32-bit range, so the text starts with the clamped 2147483647.
    const JdccxQuery late = JdccxQuery::make(detail(QStringLiteral("1")), qint64(5000000000));
    EXPECT_TRUE(late.hphminfo.startsWith(QStringLiteral("2147483647_")));
}

TEST(JdccxQueryTest, PercentEscapesAreDecodedBeforePostingAndSigning)
{
    KnownScheme scheme;
    // With a plate that decodes, the code "%25" also becomes "%". When the plate does not decode
    // ("%4" is cut short, "%FF" is not UTF-8), the code stays "%25" as well, so decoding succeeds
    // or fails for the whole text at once.
    const struct { QString plate; QString hphminfo; } cases[] = {
        {QStringLiteral("%41 5"), QStringLiteral("1400000000_冀AA 5_小型汽车_%")},
        {QStringLiteral("%e5%86%80"), QStringLiteral("1400000000_冀A冀_小型汽车_%")},
        // Texts that do not decode are posted and signed as typed.
        {QStringLiteral("%4"), QStringLiteral("1400000000_冀A%4_小型汽车_%25")},
        {QStringLiteral("%FF"), QStringLiteral("1400000000_冀A%FF_小型汽车_%25")},
    };
    for (const auto &c : cases) {
        const JdccxQuery query = JdccxQuery::make(detail(c.plate, QStringLiteral("%25")), 1400000000);
        EXPECT_EQ(query.hphminfo, c.hphminfo) << c.plate.toStdString();
        EXPECT_EQ(query.sign, JdccxQuery::signature(c.hphminfo));
    }
    // The first case's sign pinned to a fixed value under KnownScheme.
    EXPECT_EQ(JdccxQuery::make(detail(QStringLiteral("%41 5"), QStringLiteral("%25")), 1400000000).sign,
              QStringLiteral("ad2e3ea57e1ff65db80adc575667b79"));
}

TEST(JdccxQueryTest, SameEntriesWithinOneSecondSignAlike)
{
    KnownScheme scheme;
    const JdccxQuery first = JdccxQuery::make(detail(QStringLiteral("12345")), 1400000000);
    EXPECT_EQ(JdccxQuery::make(detail(QStringLiteral("12345")), 1400000000).sign, first.sign);
    // One second later both the text and its sign change, since the time is part of the signed
    // text.
    const JdccxQuery next = JdccxQuery::make(detail(QStringLiteral("12345")), 1400000001);
    EXPECT_NE(next.hphminfo, first.hphminfo);
    EXPECT_NE(next.sign, first.sign);
}

TEST(SignDigitRuleTest, AcceptsOnly31DistinctPositionsFrom0To31)
{
    // A rule is accepted only as exactly 31 distinct integers from 0 to 31, with spaces around
    // them allowed. Thirty or thirty-two entries, a repeat, 32, -1, a non-number or empty text are
    // each rejected, and "why" is filled exactly when parsing fails.
    const struct { QString text; bool ok; } cases[] = {
        {QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"), true},
        {QStringLiteral(" 31, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29"), true},
        {QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29"), false},
        {QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31"), false},
        {QStringLiteral("0,0,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"), false},
        {QStringLiteral("32,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"), false},
        {QStringLiteral("-1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"), false},
        {QStringLiteral("a,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        QString why;
        const auto rule = SignDigitRule::parse(c.text, &why);
        EXPECT_EQ(rule.has_value(), c.ok) << c.text.toStdString();
        EXPECT_EQ(why.isEmpty(), c.ok) << c.text.toStdString();
    }
    const auto rule = SignDigitRule::parse(QStringLiteral(
        "31,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29"));
    ASSERT_TRUE(rule);
    // With the rule 31,0,...,29 on 32 characters, position 31 ('v') comes first, then positions 0
    // to 29; position 30 ('u') is dropped.
    EXPECT_EQ(rule->apply("0123456789abcdefghijklmnopqrstuv"), QByteArray("v0123456789abcdefghijklmnopqrst"));
}
