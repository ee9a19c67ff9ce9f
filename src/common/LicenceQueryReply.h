#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "common/StatusEnvelope.h"

// The reply of the driving-licence query, judged by the exactly-one rule. Values that cannot be
// shown as text (missing, null, lists, objects) are empty optionals.
struct LicenceQueryReply
{
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    // "LZRQ", "ZJCX", "TJRQ", "ZJZT", "HZRQ", "LJJF", "JFZQ".
    std::array<std::optional<QString>, 7> values;

    static LicenceQueryReply read(const QByteArray &body);
};
