#pragma once

#include <QByteArrayView>
#include <algorithm>

// The pieces of HTTP's grammar that both the request and the reply are made of.
namespace HttpSyntax {

// A method, or a field's name.
inline bool isToken(QByteArrayView text)
{
    static constexpr QByteArrayView others = "!#$%&'*+-.^_`|~";
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || others.contains(c);
    });
}

} // namespace HttpSyntax
