#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The lines of one bus group ("/phone/vemo_service/jcbs?typeid="): "status" by the non-zero rule,
// "xx" a list of {"line", "c"}.
struct BusLinesReply
{
    struct Line
    {
        QString line;
        // The line's text; none when the entry has no "c".
        std::optional<QString> c;
    };

    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // In reply order. An entry without a line name is left out.
    QList<Line> lines;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static BusLinesReply read(const QByteArray &body);
};
