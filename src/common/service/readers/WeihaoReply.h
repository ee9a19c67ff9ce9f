#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QStringList>
#include <QHash>
#include <QString>

// The restricted tail numbers of a city: "status" beside one entry per day, keyed by the day's
// date ("yyyy-MM-dd"), each an object with the text "weihao".
struct WeihaoReply
{
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    // Only the days whose entry is an object with a "weihao" that reads as text.
    QHash<QString, QString> weihao;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static WeihaoReply read(const QByteArray &body);
};
