#pragma once

#include <QJsonObject>
#include <QString>

// An element of a "news" list: "id", "title", "inputtime", "desc".
namespace NewsItem {

// "title", "inputtime" and "desc" on three lines; a missing field is an empty line.
QString rowText(const QJsonObject &item);

} // namespace NewsItem
