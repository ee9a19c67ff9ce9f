#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QStringList>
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
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static LinkageReply read(const QByteArray &body);
};
