/*
 * Reads a news list reply into article items and records whether the list opens with an object
 * that has an id.
 */
#include "common/service/readers/NewsListReply.h"

#include "common/service/ReplyReading.h"

NewsListReply NewsListReply::read(const QByteArray &body)
{
    NewsListReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const auto entries = reading.objects(QStringLiteral("news"));
    reply.news.reserve(entries.size());
    for (const ReplyFields::Entry &entry : entries) {
        NewsItem item;
        // Only id stays optional; the other fields fall back to the empty text.
        item.id = fields.text(entry, "id");
        item.title = fields.text(entry, "title").value_or(QString());
        item.inputtime = fields.text(entry, "inputtime").value_or(QString());
        item.desc = fields.text(entry, "desc").value_or(QString());
        reply.news.append(item);
    }
    // The first kept entry must sit at position 0, so a non-object element 0 leaves firstHasId
    // false even when later items have ids.
    reply.firstHasId = !entries.isEmpty() && entries.first().index == 0 && reply.news.first().id;
    return reply;
}
