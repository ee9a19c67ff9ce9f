#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The airport bus groups ("/phone/vemo_service/type?type=jcbs"): "status" by the non-zero rule,
// "xx" a list of {"name", "typeid"}.
struct BusGroupsReply
{
    struct Group
    {
        QString name;
        // Sent back as it came: a text as it is, a number in decimal.
        QString typeId;
    };

    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // In reply order. An entry lacking its name or its type id is left out: it could neither be
    // shown nor opened.
    QList<Group> groups;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static BusGroupsReply read(const QByteArray &body);
};
