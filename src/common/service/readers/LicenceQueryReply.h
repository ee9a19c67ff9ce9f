#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The reply of the driving-licence query, judged by the exactly-one rule. Values that cannot be
// shown as text (missing, null, lists, objects) are absent.
struct LicenceQueryReply
{
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    // "LZRQ", "ZJCX", "TJRQ", "ZJZT", "HZRQ", "LJJF", "JFZQ".
    std::array<std::optional<QString>, 7> values;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static LicenceQueryReply read(const QByteArray &body);
};
