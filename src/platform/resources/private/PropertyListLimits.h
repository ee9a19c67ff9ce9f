#pragma once

#include <QByteArray>

// What a property list may be before the library is given it: the library follows nesting by
// recursion and copies an object each time it is referenced, so a small file could exhaust the
// stack or the memory. Bundled lists are shallow and reference each array or dictionary once.
namespace PropertyListLimits {

inline constexpr int MaximumDepth = 64;

// A binary list whose arrays and dictionaries are each referenced once and nest no deeper than
// the bound, or an XML list that nests no deeper and names no NUL character in a key.
bool isAcceptable(const QByteArray &data);

} // namespace PropertyListLimits
