#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The JSON reply of a service endpoint: an object with "status" beside its payload. A body that
// is not a JSON object (empty, not JSON, a list or a scalar) reads as an object without "status".
class StatusEnvelope
{
public:
    enum class Judgement { Data, NoData, Nothing };

    static StatusEnvelope parse(const QByteArray &body);

    bool isObject() const { return m_isObject; }
    // "status" present with a non-zero integer value.
    bool isNonZero() const;
    // 1: data; 0 or missing: no data; anything else: nothing new.
    Judgement exactlyOne() const;
    // Only the text "1" is accepted.
    bool isTextOne() const;

    QJsonValue value(const QString &key) const { return m_object.value(key); }
    // Empty when the key holds no list.
    QJsonArray list(const QString &key) const { return m_object.value(key).toArray(); }
    const QJsonObject &object() const { return m_object; }

    // Number: integer part; text: optional white space and sign, then leading digits (0 when
    // none); true/false: 1/0; null, list, object, missing: no value.
    static std::optional<qint64> integerValue(const QJsonValue &value);
    // A value shown as text: texts as they are, numbers in decimal, missing or other kinds empty.
    static QString text(const QJsonValue &value);

private:
    std::optional<qint64> status() const { return integerValue(m_object.value(QStringLiteral("status"))); }

    QJsonObject m_object;
    bool m_isObject = false;
};
