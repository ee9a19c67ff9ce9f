#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A page of an article list ("news") read for showing: each entry's row text and the address of
// its article page, and the ids that page the list. Made away from the main thread, so that a
// reply of any length costs the screen only the appending of its rows.
struct ArticlePage
{
    // "status" present and non-zero.
    bool hasData = false;
    // The rows the page adds: none unless its first entry has an id.
    QStringList texts;
    QList<std::optional<QString>> addresses;
    // The first and last id of the page, when it adds rows.
    int newestId = 0;
    int oldestId = 0;

    bool addsRows() const { return !texts.isEmpty(); }

    // The articles of the category given, read from a reply body.
    static ArticlePage read(const QByteArray &body, const QString &category);
};
