#include "platform/core/PercentDecoding.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentDecodingTest, EscapesBecomeBytesReadAsUtf8)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"%41", "A"},
        {"%25", "%"},
        {"%2541", "%41"},
        {"a+b%20c", "a+b c"},
        {"%E4%BA%AC", "京"},
        {"%e4%ba%acA12345", "京A12345"},
        {"1700000000_冀A%31_小型汽车_1234", "1700000000_冀A1_小型汽车_1234"},
        {"%F0%9F%9A%97", "\U0001F697"},
    };
    for (const auto &[text, decoded] : cases)
        EXPECT_EQ(PercentDecoding::decode(QString::fromUtf8(text)), QString::fromUtf8(decoded)) << text;
    // A byte-order mark at the start is a character of the text, not dropped.
    EXPECT_EQ(PercentDecoding::decode(QStringLiteral("%EF%BB%BFx")), QString(QChar(0xFEFF)) + QLatin1Char('x'));
}

TEST(PercentDecodingTest, BrokenEscapesAndBytesThatAreNotUtf8GiveNoText)
{
    const char *cases[] = {
        "100%",        // no digits
        "%4",          // one digit
        "%4G",         // not hex
        "%%41",        // a percent sign must be escaped itself
        "%京A",        // a character in place of the digits
        "%FF",         // never a UTF-8 byte
        "%E4%BA",      // a character cut short
        "%C0%AF",      // an overlong form
        "%ED%A0%80",   // a surrogate
        "%80abc",      // a continuation byte first
    };
    for (const char *text : cases)
        EXPECT_EQ(PercentDecoding::decode(QString::fromUtf8(text)), std::nullopt) << text;
}

} // namespace
