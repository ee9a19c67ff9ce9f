#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One report of the road-condition list ("c"), its values as the service sent them.
struct RoadConditionItem
{
    // "sslkid" as a signed 32-bit integer; 0 when it is missing or holds no digits.
    qint32 sslkid = 0;
    // "type", "content" and "date" in text form (a number in decimal); empty when unreadable.
    QString type;
    QString content;
    QString date;
};

// The reply of the road-condition endpoint: "status" (non-zero rule) beside the list "c".
struct RoadConditionReply
{
    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // The list's first element is an object carrying "sslkid": only then does a first load or a
    // refresh take the page.
    bool firstHasId = false;
    // The elements that are objects, in reply order.
    QList<RoadConditionItem> items;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static RoadConditionReply read(const QByteArray &body);
};
