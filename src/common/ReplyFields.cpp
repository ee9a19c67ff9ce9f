/*
 * Implements the reading helpers behind the reply readers. A reader usually calls list() for the
 * array under a key, then objects() to keep its object entries with a place name, then text() or
 * optionalText() for each field. Each problem becomes one line in the problem list the helper was
 * built on. Nothing throws or stops the read; an unreadable part just comes back empty or absent.
 */
#include "common/ReplyFields.h"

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
    // Undefined falls out of the switch to "missing", which also covers any kind not listed.
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("missing");
}

QJsonArray ReplyFields::list(const StatusEnvelope &reply, const QString &key)
{
    // A body that did not parse to an object gives one note and an empty list.
    if (!reply.isObject()) {
        note(QStringLiteral("the reply is not a JSON object"));
        return {};
    }
    const QJsonValue value = reply.value(key);
    if (value.isUndefined())
        note(QStringLiteral("\"%1\" is missing").arg(key));
    else if (!value.isArray())
        note(QStringLiteral("\"%1\" is %2, not a list").arg(key, kindOf(value)));
    // toArray() of a missing or non-array value is an empty array, so callers loop over nothing
    // after the note.
    return value.toArray();
}

QList<QPair<QString, QJsonObject>> ReplyFields::objects(const QJsonArray &list, const QString &listKey)
{
    QList<QPair<QString, QJsonObject>> entries;
    entries.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue value = list.at(i);
        // Places count from 0, so the fourth entry of "news" is "news[3]". A place is built for
        // every entry, so a skipped one is named in its note too.
        const QString where = QStringLiteral("%1[%2]").arg(listKey).arg(i);
        if (value.isObject())
            entries.append({where, value.toObject()});
        else
            note(QStringLiteral("%1 is %2, not an object").arg(where, kindOf(value)));
    }
    return entries;
}

std::optional<QString> ReplyFields::text(const QJsonObject &object, const QString &key, const QString &where)
{
    return readText(object, key, where, true);
}

std::optional<QString> ReplyFields::optionalText(const QJsonObject &object, const QString &key,
                                                 const QString &where)
{
    return readText(object, key, where, false);
}

std::optional<QString> ReplyFields::readText(const QJsonObject &object, const QString &key,
                                             const QString &where, bool required)
{
    const QJsonValue value = object.value(key);
    // A number is accepted and formatted by StatusEnvelope::text, the same as a text.
    if (value.isString() || value.isDouble())
        return StatusEnvelope::text(value);
    // Only a missing key is excused for optional reads. Null, true or false, a list or an object
    // is noted either way.
    if (value.isUndefined()) {
        if (required)
            note(QStringLiteral("%1: \"%2\" is missing").arg(where, key));
    } else {
        note(QStringLiteral("%1: \"%2\" is %3, not a text").arg(where, key, kindOf(value)));
    }
    return std::nullopt;
}
