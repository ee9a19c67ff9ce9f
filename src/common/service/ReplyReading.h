#pragma once

#include "common/service/ReplyFields.h"
#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QStringList>

// The start every reader shares: the body parsed, "status" judged by the reader's rule, and the
// payload read through ReplyFields into the reply's problems. When the reading ends, the problems
// it noted reach the system log as one debug record: nothing else reads them.
class ReplyReading
{
public:
    enum class Rule {
        NonZero,    // "status" present and non-zero: data; otherwise no data
        ExactlyOne, // 1: data; 0 or missing: no data; anything else: nothing new
    };

    // For a reply with a judgement and problems, both set here.
    template <typename Reply>
    ReplyReading(const QByteArray &body, Rule rule, Reply &reply)
        : ReplyReading(body, rule, reply.judgement, reply.problems)
    {
    }
    ReplyReading(const QByteArray &body, Rule rule, StatusEnvelope::Judgement &judgement, QStringList &problems);
    // For a reply that judges its status itself, or has none: its payload is always read.
    ReplyReading(const QByteArray &body, QStringList &problems);
    ~ReplyReading();
    ReplyReading(const ReplyReading &) = delete;
    ReplyReading &operator=(const ReplyReading &) = delete;

    bool hasData() const { return m_judgement == StatusEnvelope::Judgement::Data; }
    const StatusEnvelope &envelope() const { return m_envelope; }
    ReplyFields &fields() { return m_fields; }
    // The objects of the reply's list under the key, each with its place in the list.
    QList<ReplyFields::Entry> objects(const QString &key) { return m_fields.objects(m_fields.list(m_envelope, key), key); }
    // Every element of the reply's list under the key, an element that is no object kept empty.
    QList<ReplyFields::Entry> entriesInPlace(const QString &key)
    {
        return m_fields.entriesInPlace(m_fields.list(m_envelope, key), key);
    }

private:
    StatusEnvelope m_envelope;
    StatusEnvelope::Judgement m_judgement;
    QStringList &m_problems;
    ReplyFields m_fields;
};
