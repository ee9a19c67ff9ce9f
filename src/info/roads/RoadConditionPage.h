#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// A road-condition reply read for showing, where it is read (away from the main thread): the
// entries' times, texts and status names ready to append, the ids that page the list, and the
// lines the list logs of them. A reply of any length then costs the screen only the appending.
struct RoadConditionPage
{
    // "status" present and non-zero.
    bool hasData = false;
    // The list's first element carries "sslkid": only then does a first load or a refresh take it.
    bool firstHasId = false;
    qint32 firstId = 0;
    qint32 lastId = 0;
    // Parallel, one value per element of "c" that is an object.
    QStringList dates;
    QStringList items;
    QStringList types;
    // Each element's "type" and id in their log forms.
    QStringList typeLines;
    QStringList idLines;

    bool isEmpty() const { return dates.isEmpty(); }
    // What a first load logs: each element's type, then its id.
    QStringList typeAndIdLines() const;

    static RoadConditionPage read(const QByteArray &body);

    // The status names by type code, as the "trafficStatus" list holds them.
    static QHash<QString, QString> statusNames();
    // "yyyy-MM-dd HH:mm:ss" to "MM-dd HH:mm" in the device's time zone; nothing when the text does
    // not fit the pattern.
    static std::optional<QString> shownTime(const QString &text);
};
