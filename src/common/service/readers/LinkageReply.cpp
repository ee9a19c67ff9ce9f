/*
 * Reads a city's districts, judged by the exactly-one rule, into code and name pairs.
 */
#include "common/service/readers/LinkageReply.h"

#include "common/service/ReplyReading.h"

LinkageReply LinkageReply::read(const QByteArray &body)
{
    LinkageReply reply;
    ReplyReading reading(body, ReplyReading::Rule::ExactlyOne, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("linkage"))) {
        const auto linkageid = fields.text(entry, "linkageid");
        const auto name = fields.text(entry, "name");
        // Both must be present and non-empty, so a district whose code or name is "" is dropped as
        // well.
        if (linkageid && name && !linkageid->isEmpty() && !name->isEmpty())
            reply.linkage.append({*linkageid, *name});
    }
    return reply;
}
