/*
 * Parses the body once, judges its status by the chosen rule and hands the judgement back to the
 * caller. ReplyFields writes its problems into the caller's list, and the destructor logs them.
 */
#include "common/service/ReplyReading.h"

#include "platform/core/SystemLog.h"

namespace {
StatusEnvelope::Judgement judged(const StatusEnvelope &envelope, ReplyReading::Rule rule)
{
    if (rule == ReplyReading::Rule::ExactlyOne)
        return envelope.exactlyOne();
    // Under the non-zero rule a status of 2 is data, and a missing status is no data.
    return envelope.isNonZero() ? StatusEnvelope::Judgement::Data : StatusEnvelope::Judgement::NoData;
}
}

// Members are initialised in declaration order, so m_envelope is parsed before m_judgement reads
// it.
ReplyReading::ReplyReading(const QByteArray &body, Rule rule, StatusEnvelope::Judgement &judgement,
                           QStringList &problems)
    : m_envelope(StatusEnvelope::parse(body))
    , m_judgement(judged(m_envelope, rule))
    , m_problems(problems)
    , m_fields(problems)
{
    judgement = m_judgement;
}

ReplyReading::ReplyReading(const QByteArray &body, QStringList &problems)
    : m_envelope(StatusEnvelope::parse(body))
    , m_judgement(StatusEnvelope::Judgement::Data)
    , m_problems(problems)
    , m_fields(problems)
{
}

ReplyReading::~ReplyReading()
{
    // Readers run on the network thread: the logging category is safe there, SystemLog::write is not.
    if (!m_problems.isEmpty())
        qCDebug(lcTavrin).noquote() << "reply problems:" << m_problems.join(QStringLiteral("; "));
}
