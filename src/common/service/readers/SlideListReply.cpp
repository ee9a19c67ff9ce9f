/*
 * Reads the headline slide list without any status rule, optionally cut to its first elements, and
 * offers a quick test of whether a body holds any slide at all.
 */
#include "common/service/readers/SlideListReply.h"

#include "common/service/ReplyReading.h"

#include <algorithm>

bool SlideListReply::isUsable(const QByteArray &body)
{
    // A body that is not a JSON object parses as one without "xx", so it is never usable.
    const QJsonValue list = StatusEnvelope::parse(body).value(QStringLiteral("xx"));
    const QJsonArray entries = list.toArray();
    return list.isArray() && std::any_of(entries.begin(), entries.end(), [](const QJsonValue &entry) {
        return entry.isObject();
    });
}

SlideListReply SlideListReply::read(const QByteArray &body, qsizetype maximum)
{
    SlideListReply reply;
    ReplyReading reading(body, reply.problems);
    ReplyFields &fields = reading.fields();
    const QString key = QStringLiteral("xx");
    QJsonArray list = fields.list(reading.envelope(), key);
    // A negative maximum means no limit; for example, maximum 3 with a list of 5 keeps elements 0
    // to 2, while a list of 2 is left whole.
    if (maximum >= 0 && list.size() > maximum) {
        QJsonArray first;
        for (qsizetype i = 0; i < maximum; ++i)
            first.append(list.at(i));
        list = first;
    }
    // The cut list is handed to entriesInPlace, so non-object elements within the limit still
    // count toward it and keep their slot.
    const auto entries = fields.entriesInPlace(list, key);
    reply.xx.reserve(entries.size());
    for (const ReplyFields::Entry &entry : entries) {
        const auto text = [&](const char *field) {
            return entry.isObject ? fields.text(entry, field).value_or(QString()) : QString();
        };
        SlideItem slide;
        slide.title = text("title");
        slide.thumb = text("thumb");
        slide.catid = text("catid");
        slide.id = text("id");
        reply.xx.append(slide);
    }
    return reply;
}
