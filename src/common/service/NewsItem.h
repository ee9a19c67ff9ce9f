#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// An element of a "news" list: "id", "title", "inputtime", "desc".
struct NewsItem
{
    // The article's id in its text form (a number in decimal); absent when the entry has none.
    std::optional<QString> id;
    // Missing or unreadable fields are empty.
    QString title;
    QString inputtime;
    QString desc;

    // "title", "inputtime" and "desc" on three lines.
    QString rowText() const;
    // The id as the cursor reads it (see IdCursor); 0 without one.
    int idValue() const;

    // The row text of an entry not read through NewsListReply; a missing field is an empty line.
    static QString rowText(const QJsonObject &item);
};
