/*
 * Reads one diagram reply by the non-zero status rule. Without data, the record keeps its
 * judgement and empty fields. Otherwise it takes title, image and desc from the top-level object
 * and notes any problems.
 */
#include "common/service/PictureRecord.h"

#include "common/service/ReplyReading.h"

PictureRecord PictureRecord::read(const QByteArray &body)
{
    PictureRecord record;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, record);
    if (!reading.hasData())
        return record;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    // Treats the reply itself as an entry; index -1 makes its notes say "the reply".
    const ReplyFields::Entry reply {envelope.object(), true, {}, -1};
    record.title = fields.text(reply, "title").value_or(QString());
    const QJsonValue image = envelope.value(QStringLiteral("image"));
    // A missing image stays absent without a note; only a present value of another kind is noted.
    if (image.isString())
        record.image = image.toString();
    else if (!image.isUndefined())
        fields.note(QStringLiteral("%1: \"image\" is %2, not a text").arg(reply.where(), ReplyFields::kindOf(image)));
    record.desc = fields.text(reply, "desc").value_or(QString());
    return record;
}
