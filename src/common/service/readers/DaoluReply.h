#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QStringList>

// The restricted roads of a district and type: "status" beside "c", a list of {"c"}.
struct DaoluReply
{
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    // The road sections in reply order; an entry without a text "c" is left out.
    QStringList c;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static DaoluReply read(const QByteArray &body);
};
