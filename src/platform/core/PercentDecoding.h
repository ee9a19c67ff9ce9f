#pragma once

#include <QString>
#include <optional>

// Percent-decoding of a whole text in UTF-8: each "%" with two hex digits after it stands for the
// byte of that value, every other character for its own UTF-8 bytes, and the bytes together are
// read as UTF-8. "+" stays a plus. No text when a "%" lacks its two hex digits or when the bytes
// are not UTF-8.
class PercentDecoding
{
public:
    static std::optional<QString> decode(const QString &text);
};
