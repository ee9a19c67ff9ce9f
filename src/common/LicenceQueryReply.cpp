#include "common/LicenceQueryReply.h"

#include "common/ReplyValue.h"

LicenceQueryReply LicenceQueryReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    LicenceQueryReply reply;
    reply.judgement = envelope.exactlyOne();
    if (reply.judgement != StatusEnvelope::Judgement::Data)
        return reply;
    const char *keys[] = {"LZRQ", "ZJCX", "TJRQ", "ZJZT", "HZRQ", "LJJF", "JFZQ"};
    for (size_t i = 0; i < reply.values.size(); ++i)
        reply.values[i] = shownText(envelope.value(QLatin1String(keys[i])));
    return reply;
}
