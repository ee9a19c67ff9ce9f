#include "common/PictureListReply.h"

#include "common/ReplyFields.h"

PictureListReply PictureListReply::read(const QByteArray &body)
{
    PictureListReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    reply.hasData = envelope.isNonZero();
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    const QJsonArray entries = fields.list(envelope, key);
    reply.titles.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("xx[%1]").arg(i);
        const QJsonValue entry = entries.at(i);
        if (!entry.isObject()) {
            fields.note(QStringLiteral("%1 is %2, not an object").arg(where, ReplyFields::kindOf(entry)));
            reply.titles.append(QString());
            continue;
        }
        reply.titles.append(fields.text(entry.toObject(), QStringLiteral("title"), where).value_or(QString()));
    }
    return reply;
}
