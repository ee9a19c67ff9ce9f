#pragma once

#include "common/service/StatusEnvelope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reads the payload of a reply the way every reader does, noting in plain words what is missing
// or of the wrong type ("news[2]: \"title\" is a list, not a text"). Nothing here fails: a field
// that cannot be read is absent, and the note says why.
class ReplyFields
{
public:
    // An object of a reply: an entry of a list, or the reply itself for flat fields.
    struct Entry
    {
        QJsonObject object;
        // False for an entry kept in its place that is not an object (its object is empty).
        bool isObject = true;
        // The list and the place in it, for the notes; no list for the reply itself.
        QString listKey;
        qsizetype index = -1;

        // "news[3]", or "the reply".
        QString where() const;
    };

    explicit ReplyFields(QStringList &problems) : m_problems(problems) {}

    // The list under key; empty (and noted) when the reply is no object, or the key is missing
    // or holds no list.
    QJsonArray list(const StatusEnvelope &reply, const QString &key);
    // The entries of a list that are objects; other entries are noted and left out.
    QList<Entry> objects(const QJsonArray &list, const QString &listKey);
    // The same for lists whose entries keep their places: an entry that is not an object is
    // noted and kept with isObject false.
    QList<Entry> entriesInPlace(const QJsonArray &list, const QString &listKey);

    // A text field: a text as it is, a number in decimal. Missing or another kind: absent.
    std::optional<QString> text(const Entry &entry, const char *key);
    // The same, a missing field absent without a note.
    std::optional<QString> optionalText(const Entry &entry, const char *key);

    // Notes a problem of the reply as a whole.
    void note(const QString &problem);
    // Whether a further problem is still written down: a reply of any length costs at most this
    // many notes, and one more saying that the rest went unnoted.
    bool noting();
    static constexpr qsizetype MaximumNotes = 20;

    // How a JSON value's kind is said in a note ("a list", "a number", ...).
    static QString kindOf(const QJsonValue &value);

private:
    QList<Entry> readEntries(const QJsonArray &list, const QString &listKey, bool keepPlaces);
    std::optional<QString> readText(const Entry &entry, const char *key, bool required);

    QStringList &m_problems;
};
