/*
 * Checks the Base64 decoder of Base64AndImageHelp. Parameterised cases map texts to bytes or to
 * none. A round trip covers all 256 byte values, both plain and wrapped. The absent-text case is
 * told apart from the empty text by its log line.
 */
#include "common/service/Base64AndImageHelp.h"
#include "platform/core/SystemLog.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase
{
    const char *text;
    // No bytes expected means the decoder must refuse the text.
    std::optional<QByteArray> bytes;
};

class Base64Decode : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(Base64Decode, GivesTheBytesOrNone)
{
    const DecodeCase &c = GetParam();
    const auto bytes = Base64AndImageHelp::mydataWithBase64EncodedString(QString::fromUtf8(c.text));
    ASSERT_EQ(bytes.has_value(), c.bytes.has_value()) << c.text;
    if (bytes) {
        EXPECT_EQ(*bytes, *c.bytes) << c.text;
    }
}

// Unpadded texts decode as if padded, white space and "=" are ignored anywhere, and a single
// leftover character after full groups, as in "Zm9vY", gives none. The URL-safe "-" and "_" and
// non-ASCII letters are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64Decode,
    testing::Values(
        // Standard texts, padded and not.
        DecodeCase {"", QByteArray("")}, DecodeCase {"Zg==", QByteArray("f")},
        DecodeCase {"Zm8=", QByteArray("fo")}, DecodeCase {"Zm9v", QByteArray("foo")},
        DecodeCase {"Zm9vYg==", QByteArray("foob")}, DecodeCase {"Zm9vYmE=", QByteArray("fooba")},
        DecodeCase {"Zm9vYmFy", QByteArray("foobar")}, DecodeCase {"Zm9vYg", QByteArray("foob")},
        DecodeCase {"Zm9vYmE", QByteArray("fooba")}, DecodeCase {"+/+/", QByteArray("\xfb\xff\xbf")},
        // White space and "=" are skipped wherever they stand.
        DecodeCase {"Zm9v\nYmFy\n", QByteArray("foobar")},
        DecodeCase {" Zm9v\r\n\tYm\vE=\f", QByteArray("fooba")},
        DecodeCase {"Zm=9v", QByteArray("foo")}, DecodeCase {"==Zm9vYmFy==", QByteArray("foobar")},
        DecodeCase {"====", QByteArray("")},
        // Anything else gives none.
        DecodeCase {"Zm9v*", std::nullopt}, DecodeCase {"Zm9vY", std::nullopt},
        DecodeCase {"Z", std::nullopt}, DecodeCase {"Zm9v-_", std::nullopt},
        DecodeCase {"Zm9v中", std::nullopt}, DecodeCase {"Zm9vé", std::nullopt}));

TEST(Base64AndImageHelp, DecodesEveryByteValue)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    // 256 bytes make 86 groups, so 344 characters of standard Base64 ending in "==".
    const QString text = QString::fromLatin1(all.toBase64());
    EXPECT_EQ(Base64AndImageHelp::mydataWithBase64EncodedString(text), all);

    // The same text broken into lines of 76, as mail and many services send it.
    QString wrapped;
    // The 344 characters become four lines of 76 and one of 40, each ending in a line break.
    for (int i = 0; i < text.size(); i += 76)
        wrapped += text.mid(i, 76) + QLatin1Char('\n');
    EXPECT_EQ(Base64AndImageHelp::mydataWithBase64EncodedString(wrapped), all);
}

TEST(Base64AndImageHelp, NoTextLogsTheErrorAndGivesNoBytes)
{
    SystemLog::Capture log;
    // An absent text is logged and gives none; an empty text gives empty bytes and no log line.
    EXPECT_FALSE(Base64AndImageHelp::mydataWithBase64EncodedString(std::nullopt).has_value());
    EXPECT_TRUE(log.contains(QStringLiteral("无图片内容！")));

    SystemLog::Capture quiet;
    EXPECT_EQ(Base64AndImageHelp::mydataWithBase64EncodedString(QString()), QByteArray());
    EXPECT_FALSE(quiet.contains(QStringLiteral("无图片内容！")));
}

}
