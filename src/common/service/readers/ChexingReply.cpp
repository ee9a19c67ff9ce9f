/*
 * Reads a city's restricted vehicle types, judged by the exactly-one rule, into restriction and
 * type pairs.
 */
#include "common/service/readers/ChexingReply.h"

#include "common/service/ReplyReading.h"

ChexingReply ChexingReply::read(const QByteArray &body)
{
    ChexingReply reply;
    ReplyReading reading(body, ReplyReading::Rule::ExactlyOne, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("c"))) {
        const auto restriction = fields.text(entry, "c");
        // An empty restriction text is dropped like a missing one, while a missing type becomes
        // the empty text.
        if (restriction && !restriction->isEmpty())
            reply.c.append({*restriction, fields.text(entry, "t").value_or(QString())});
    }
    return reply;
}
