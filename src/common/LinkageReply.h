#pragma once

#include "common/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The districts of a city: "status" beside "linkage", a list of {"linkageid", "name"}.
struct LinkageReply
{
    struct District
    {
        QString linkageid;
        QString name;
    };

    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    // In reply order; an entry without a code or a name is left out, as it can be neither
    // offered nor asked for.
    QList<District> linkage;

    static LinkageReply read(const QByteArray &body);
};
