/*
 * Reads the service guide's category list into name and id pairs, each of which may be absent.
 */
#include "common/service/readers/CategoryListReply.h"

#include "common/service/ReplyReading.h"

CategoryListReply CategoryListReply::read(const QByteArray &body)
{
    CategoryListReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("xx")))
        reply.categories.append({fields.text(entry, "catname"), fields.text(entry, "catid")});
    return reply;
}
