/*
 * Reads the vehicle query reply. It maps "status" to an outcome and keeps "msg"; only for data
 * does it read five top-level fields and the records under "WFXX".
 */
#include "common/VehicleQueryReply.h"

#include "common/ReplyValue.h"
#include "common/StatusEnvelope.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

VehicleQueryReply::Outcome outcomeOf(qint64 status)
{
    // 0 and 2 mean no record, 1 means data and 3 means a message. Any other number gives Nothing.
    switch (status) {
    case 0:
    case 2:
        return VehicleQueryReply::Outcome::NoRecord;
    case 1:
        return VehicleQueryReply::Outcome::Data;
    case 3:
        return VehicleQueryReply::Outcome::Message;
    default:
        return VehicleQueryReply::Outcome::Nothing;
    }
}

VehicleQueryReply::Record recordOf(const QJsonObject &object)
{
    auto field = [&object](const char *key) { return shownText(object.value(QLatin1String(key))); };
    return {field("xuhao"), field("WFXW"), field("FXJG"), field("WFDZ"), field("CLBJ"),
            field("WFSJ"), field("KFFS"), field("FINE"), field("XZCF"), field("CFCS")};
}

} // namespace

VehicleQueryReply VehicleQueryReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    VehicleQueryReply reply;
    // A missing or non-integer status counts as 0, so it reads as NoRecord.
    reply.outcome = outcomeOf(StatusEnvelope::integerValue(envelope.value(QStringLiteral("status"))).value_or(0));
    // "msg" is kept for every outcome, not only for Message.
    reply.msg = shownText(envelope.value(QStringLiteral("msg")));
    if (reply.outcome != Outcome::Data)
        return reply;

    const char *basicKeys[] = {"HPHM", "HPZL", "CSYS", "ZT", "YXQZ"};
    // Key i fills basic[i]. A value that is neither a text nor a number stays absent, with no
    // note.
    for (size_t i = 0; i < reply.basic.size(); ++i)
        reply.basic[i] = shownText(envelope.value(QLatin1String(basicKeys[i])));

    const QJsonValue wfxx = envelope.value(QStringLiteral("WFXX"));
    // Marks an empty-text WFXX, which otherwise yields no records and no other trace.
    reply.wfxxEmptyText = wfxx.isString() && wfxx.toString().isEmpty();
    // WFXX may be a single object, which gives exactly one record.
    if (wfxx.isObject())
        reply.records.append(recordOf(wfxx.toObject()));
    // toArray() of a non-list is empty, so this adds nothing for an object or a text. Non-object
    // elements are skipped without a note.
    for (const QJsonValue &element : wfxx.toArray()) {
        if (element.isObject())
            reply.records.append(recordOf(element.toObject()));
    }
    return reply;
}
