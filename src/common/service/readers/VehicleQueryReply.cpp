/*
 * Reads the signed vehicle query reply. The integer status picks an outcome, status 3 brings a
 * message, and only the data outcome goes on to the registration values and the WFXX violation
 * records. WFXX may come as a list, a single object or a text, and each form is handled apart.
 */
#include "common/service/readers/VehicleQueryReply.h"

#include "common/service/ReplyReading.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kWfxx = QStringLiteral("WFXX");

// For example, status 2 maps to NoRecord like 0, while 5 or -1 map to Nothing.
VehicleQueryReply::Outcome outcomeOf(qint64 status)
{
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

VehicleQueryReply::Record recordOf(ReplyFields &fields, const ReplyFields::Entry &entry)
{
    auto shown = [&](const char *key) { return fields.text(entry, key); };
    // The two penalty fields are not shown; their absence is no problem.
    auto kept = [&](const char *key) { return fields.optionalText(entry, key); };
    return {shown("xuhao"), shown("WFXW"), shown("FXJG"), shown("WFDZ"), shown("CLBJ"),
            shown("WFSJ"),  shown("KFFS"), shown("FINE"), kept("XZCF"), kept("CFCS")};
}

} // namespace

VehicleQueryReply VehicleQueryReply::read(const QByteArray &body)
{
    VehicleQueryReply reply;
    ReplyReading reading(body, reply.problems);
    const StatusEnvelope &envelope = reading.envelope();
    // A missing status counts as 0 and so as NoRecord; a text such as " 3x" reads as 3 and so as
    // Message.
    reply.outcome = outcomeOf(StatusEnvelope::integerValue(envelope.value(QStringLiteral("status"))).value_or(0));
    ReplyFields &fields = reading.fields();
    // Wrapping the envelope as an entry lets top-level keys use the same field reader as the
    // records.
    const ReplyFields::Entry flat{envelope.object(), true, {}, -1};
    if (reply.outcome == Outcome::Message)
        reply.msg = fields.text(flat, "msg");
    if (reply.outcome != Outcome::Data)
        return reply;

    const char *basicKeys[] = {"HPHM", "HPZL", "CSYS", "ZT", "YXQZ"};
    for (size_t i = 0; i < reply.basic.size(); ++i)
        reply.basic[i] = fields.text(flat, basicKeys[i]);

    const QJsonValue wfxx = envelope.value(kWfxx);
    // An empty text means no violations; a non-empty one is noted as a problem and gives no
    // record.
    if (wfxx.isString()) {
        reply.wfxxEmptyText = wfxx.toString().isEmpty();
        if (!reply.wfxxEmptyText)
            fields.note(QStringLiteral("\"WFXX\" is a text that is not empty, not a list"));
    } else if (wfxx.isObject()) {
        fields.note(QStringLiteral("\"WFXX\" is one object, not a list; read as a list of one"));
        // A lone object is read as record 0 of WFXX.
        reply.records.append(recordOf(fields, ReplyFields::Entry{wfxx.toObject(), true, kWfxx, 0}));
    } else {
        // Any other kind, such as a list or a missing key, goes through objects, which reads the
        // object elements of a list.
        for (const ReplyFields::Entry &entry : reading.objects(kWfxx))
            reply.records.append(recordOf(fields, entry));
    }
    return reply;
}
