/*
 * Reads one liability diagram from the reply's top level: its title, its Base64 picture text and
 * its explanation.
 */
#include "common/PictureRecord.h"

#include "common/ReplyFields.h"

PictureRecord PictureRecord::read(const QByteArray &body)
{
    PictureRecord record;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    record.hasData = envelope.isNonZero();
    if (!record.hasData)
        return record;
    ReplyFields fields(record.problems);
    const QJsonObject &object = envelope.object();
    const QString where = QStringLiteral("the diagram");
    // An unreadable title becomes empty text, and the reason is noted.
    record.title = fields.text(object, QStringLiteral("title"), where).value_or(QString());
    // "image" is read by hand. Unlike text(), it does not accept a number, and a missing image is
    // left absent without a note.
    const QJsonValue image = object.value(QStringLiteral("image"));
    if (image.isString())
        record.image = image.toString();
    else if (!image.isUndefined())
        fields.note(QStringLiteral("%1: \"image\" is %2, not a text").arg(where, ReplyFields::kindOf(image)));
    // Read like the title: empty when unreadable.
    record.desc = fields.text(object, QStringLiteral("desc"), where).value_or(QString());
    return record;
}
