/*
 * Decodes standard Base64 text into bytes. A lookup table, built once, gives each character its
 * 6-bit value or marks it as invalid or skipped. Values gather in groups of four, and appendGroup
 * turns each group into up to three bytes. A short final group of two or three values gives one or
 * two bytes.
 */
#include "common/service/Base64AndImageHelp.h"

#include "platform/core/SystemLog.h"

#include <array>

namespace {

constexpr qint8 Invalid = -1;
constexpr qint8 Skipped = -2;

// Built once, on first use.
const std::array<qint8, 256> &decodingTable()
{
    // A function-local static is built once, even with concurrent first calls.
    static const std::array<qint8, 256> table = [] {
        std::array<qint8, 256> t;
        // Every byte outside the alphabet and the skip list starts out invalid.
        t.fill(Invalid);
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<qint8>(i);
        // Padding is skipped like white space, so "TW=E" decodes the same as "TWE=", and missing
        // padding is accepted.
        for (char c : {' ', '\t', '\n', '\v', '\f', '\r', '='})
            t[static_cast<unsigned char>(c)] = Skipped;
        return t;
    }();
    return table;
}

bool isAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

void appendGroup(QByteArray &out, const std::array<quint8, 4> &values, int count)
{
    // count values carry count - 1 whole bytes.
    const quint32 bits = (quint32(values[0]) << 18) | (quint32(values[1]) << 12)
                         | (quint32(values[2]) << 6) | quint32(values[3]);
    // For "TWE=", values 19, 22 and 4 pack to 5071104, which gives bytes 77 and 97 ("Ma") with
    // count 3.
    out.append(char(bits >> 16));
    if (count > 2)
        out.append(char((bits >> 8) & 0xff));
    if (count > 3)
        out.append(char(bits & 0xff));
}

}

std::optional<QByteArray> Base64AndImageHelp::mydataWithBase64EncodedString(const std::optional<QString> &string)
{
    if (!string) {
        SystemLog::write(QStringLiteral("无图片内容！"));
        return std::nullopt;
    }
    // Any character above 0x7f gives no bytes.
    if (!isAscii(*string))
        return std::nullopt;

    const auto &table = decodingTable();
    const QByteArray text = string->toLatin1();
    QByteArray out;
    // Upper bound: 8 characters reserve 6 bytes. Skipped characters only make the result shorter.
    out.reserve((text.size() + 3) / 4 * 3);

    std::array<quint8, 4> group {};
    int count = 0;
    for (char c : text) {
        const qint8 value = table[static_cast<unsigned char>(c)];
        if (value == Skipped)
            continue;
        if (value == Invalid)
            return std::nullopt;
        group[count++] = static_cast<quint8>(value);
        if (count == 4) {
            appendGroup(out, group, 4);
            // Cleared so the unused slots of a short last group add zero bits.
            group = {};
            count = 0;
        }
    }
    // One leftover value holds only 6 bits, less than a byte, so the whole text is rejected.
    if (count == 1)
        return std::nullopt;
    if (count > 1)
        appendGroup(out, group, count);
    // An empty text, or one of only white space and "=", gives empty bytes.
    return out;
}
