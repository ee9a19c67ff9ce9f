#pragma once

#include "common/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The restricted vehicle types of a city: "status" beside "c", a list of {"c", "t"}.
struct ChexingReply
{
    struct Restriction
    {
        QString c; // the restriction, as the service words it
        QString t; // the vehicle type; may be empty
    };

    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    // In reply order; an entry without a restriction text is left out.
    QList<Restriction> c;

    static ChexingReply read(const QByteArray &body);
};
