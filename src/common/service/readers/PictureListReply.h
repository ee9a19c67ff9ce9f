#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QStringList>

// The list of liability diagrams: "xx" entries with a "title", read by the non-zero status rule.
struct PictureListReply
{
    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // One title per entry of "xx", in reply order; an entry without a readable title keeps its
    // place with an empty one, since a diagram is asked for by its position.
    QStringList titles;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static PictureListReply read(const QByteArray &body);
};
