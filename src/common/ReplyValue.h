#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// A reply value shown to the user: a text as it is, a number in decimal. Anything else (missing,
// null, true or false, a list, an object) has no text to show.
std::optional<QString> shownText(const QJsonValue &value);
