/*
 * Notes the problems of one reply in plain words into the caller's list while reading lists,
 * entries and text fields, and never fails: unreadable parts come back empty or absent. Every note
 * passes through noting(), which caps the list. Entries carry their list key and index so that
 * each note can name its place.
 */
#include "common/service/ReplyFields.h"

QString ReplyFields::Entry::where() const
{
    // A negative index marks the reply itself, so no list name or brackets are written.
    if (index < 0)
        return QStringLiteral("the reply");
    return listKey + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QString ReplyFields::kindOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("missing");
}

QJsonArray ReplyFields::list(const StatusEnvelope &reply, const QString &key)
{
    if (!reply.isObject()) {
        note(QStringLiteral("the reply is not a JSON object"));
        return {};
    }
    const QJsonValue value = reply.value(key);
    if (value.isUndefined())
        note(QStringLiteral("\"%1\" is missing").arg(key));
    else if (!value.isArray())
        note(QStringLiteral("\"%1\" is %2, not a list").arg(key, kindOf(value)));
    // toArray gives an empty array for any value that is not a list, so a bad or missing list
    // reads as no entries.
    return value.toArray();
}

QList<ReplyFields::Entry> ReplyFields::objects(const QJsonArray &list, const QString &listKey)
{
    return readEntries(list, listKey, false);
}

QList<ReplyFields::Entry> ReplyFields::entriesInPlace(const QJsonArray &list, const QString &listKey)
{
    return readEntries(list, listKey, true);
}

QList<ReplyFields::Entry> ReplyFields::readEntries(const QJsonArray &list, const QString &listKey,
                                                   bool keepPlaces)
{
    QList<Entry> entries;
    entries.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue value = list.at(i);
        // The index i counts every element, skipped ones included, so a note names the element's
        // real place, e.g. "news[2]".
        Entry entry{value.toObject(), value.isObject(), listKey, i};
        // noting() is checked first so that the note's text is built only while notes are still
        // taken.
        if (!entry.isObject && noting())
            note(QStringLiteral("%1 is %2, not an object").arg(entry.where(), kindOf(value)));
        if (entry.isObject || keepPlaces)
            entries.append(std::move(entry));
    }
    return entries;
}

void ReplyFields::note(const QString &problem)
{
    if (noting())
        m_problems.append(problem);
}

bool ReplyFields::noting()
{
    // Up to 20 notes pass. The call that finds exactly 20 adds the closing line, making 21, and
    // every later call returns false.
    if (m_problems.size() < MaximumNotes)
        return true;
    if (m_problems.size() == MaximumNotes)
        m_problems.append(QStringLiteral("more problems, not noted"));
    return false;
}

std::optional<QString> ReplyFields::text(const Entry &entry, const char *key)
{
    return readText(entry, key, true);
}

std::optional<QString> ReplyFields::optionalText(const Entry &entry, const char *key)
{
    return readText(entry, key, false);
}

std::optional<QString> ReplyFields::readText(const Entry &entry, const char *key, bool required)
{
    const QJsonValue value = entry.object.value(QLatin1String(key));
    // Numbers are accepted as text, so 12 becomes "12"; other kinds fall through to a note.
    if (value.isString() || value.isDouble())
        return StatusEnvelope::text(value);
    if (!noting())
        return std::nullopt;
    const QString name = QLatin1String(key);
    if (value.isUndefined()) {
        // Only the required form notes a missing field; a field of the wrong kind is noted either
        // way.
        if (required)
            note(QStringLiteral("%1: \"%2\" is missing").arg(entry.where(), name));
    } else {
        note(QStringLiteral("%1: \"%2\" is %3, not a text").arg(entry.where(), name, kindOf(value)));
    }
    return std::nullopt;
}
