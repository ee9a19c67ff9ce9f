#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QStringList>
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
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static ChexingReply read(const QByteArray &body);
};
