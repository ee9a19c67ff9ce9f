/*
 * Reads the violation code table by the non-zero status rule into items built from seven optional
 * text fields.
 */
#include "common/service/readers/ViolationCodeReply.h"

#include "common/service/ReplyReading.h"

ViolationCodeReply ViolationCodeReply::read(const QByteArray &body)
{
    ViolationCodeReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("xx"))) {
        // No entry is filtered, so an entry missing every key still adds an item whose values are
        // all absent.
        reply.items.append({fields.text(entry, "code"), fields.text(entry, "wfxw"), fields.text(entry, "kffs"),
                            fields.text(entry, "fkje"), fields.text(entry, "xzcf"), fields.text(entry, "cfcs"),
                            fields.text(entry, "fkbz")});
    }
    return reply;
}
