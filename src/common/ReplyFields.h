#pragma once

#include "common/StatusEnvelope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// Reads the payload of a reply the way every reader does, noting in plain words what is missing
// or of the wrong type ("news[2]: \"title\" is a list, not a text"). Nothing here fails: a field
// that cannot be read is absent, and the note says why.
class ReplyFields
{
public:
    explicit ReplyFields(QStringList &problems) : m_problems(problems) {}

    // The list under key; empty (and noted) when the key is missing or holds no list.
    QJsonArray list(const StatusEnvelope &reply, const QString &key);
    // The entries of a list that are objects, each with its place ("news[3]") for the notes;
    // other entries are noted and left out.
    QList<QPair<QString, QJsonObject>> objects(const QJsonArray &list, const QString &listKey);

    // A text field: a text as it is, a number in decimal. Missing or another kind: absent.
    std::optional<QString> text(const QJsonObject &object, const QString &key, const QString &where);
    // The same, missing fields allowed without a note.
    std::optional<QString> optionalText(const QJsonObject &object, const QString &key, const QString &where);

    // Notes a problem of the reply as a whole.
    void note(const QString &problem) { m_problems.append(problem); }

    // How a JSON value's kind is said in a note ("a list", "a number", ...).
    static QString kindOf(const QJsonValue &value);

private:
    std::optional<QString> readText(const QJsonObject &object, const QString &key, const QString &where,
                                    bool required);
    QStringList &m_problems;
};
