/*
 * Reads the driving-licence query's seven top-level values, judged by the exactly-one rule, into a
 * fixed array.
 */
#include "common/service/readers/LicenceQueryReply.h"

#include "common/service/ReplyReading.h"

LicenceQueryReply LicenceQueryReply::read(const QByteArray &body)
{
    LicenceQueryReply reply;
    ReplyReading reading(body, ReplyReading::Rule::ExactlyOne, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    // The envelope itself is wrapped as one object entry, so top-level keys go through the same
    // field reader as list entries.
    const ReplyFields::Entry flat{envelope.object(), true, {}, -1};
    // The keys must stay in the order of values and number seven, since i walks both arrays.
    const char *keys[] = {"LZRQ", "ZJCX", "TJRQ", "ZJZT", "HZRQ", "LJJF", "JFZQ"};
    for (size_t i = 0; i < reply.values.size(); ++i)
        reply.values[i] = fields.text(flat, keys[i]);
    return reply;
}
