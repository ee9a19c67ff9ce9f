/*
 * Reads the driving-licence query reply. It judges the envelope by the exactly-one rule, then
 * reads seven text fields from the reply's top level.
 */
#include "common/LicenceQueryReply.h"

#include "common/ReplyFields.h"

LicenceQueryReply LicenceQueryReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    LicenceQueryReply reply;
    reply.judgement = envelope.exactlyOne();
    if (reply.judgement != StatusEnvelope::Judgement::Data)
        return reply;
    ReplyFields fields(reply.problems);
    // The envelope's own object stands as the one entry, so the keys are read beside "status"
    // rather than from a nested list.
    const ReplyFields::Entry flat{envelope.object(), true, {}, -1};
    // Keys follow the order of values, so key i fills values[i].
    const char *keys[] = {"LZRQ", "ZJCX", "TJRQ", "ZJZT", "HZRQ", "LJJF", "JFZQ"};
    for (size_t i = 0; i < reply.values.size(); ++i)
        reply.values[i] = fields.text(flat, keys[i]);
    return reply;
}
