// Any body as a service reply: the envelope, the status rules, every value's readings and the
// readers of the reply shapes.
#include "common/service/NewsItem.h"
#include "common/service/readers/NewsListReply.h"
#include "common/service/readers/SlideListReply.h"
#include "common/service/StatusEnvelope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const NewsItem &item : NewsListReply::read(body).news) {
        item.rowText();
        item.idValue();
    }
    SlideListReply::read(body);
    SlideListReply::read(body, 3);
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    envelope.isNonZero();
    envelope.exactlyOne();
    envelope.isTextOne();
    const QJsonObject &object = envelope.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        StatusEnvelope::integerValue(it.value());
        StatusEnvelope::text(it.value());
        for (const QJsonValue &item : envelope.list(it.key())) {
            NewsItem::rowText(item.toObject());
            StatusEnvelope::integerValue(item.toObject().value(QStringLiteral("id")));
        }
    }
    return 0;
}
