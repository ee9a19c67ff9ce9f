#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One page of the police phone directory: the offices ("xx", read by the non-zero status rule)
// and the number of pages ("pagetotal"), which is read whatever the status.
struct PoliceDirectoryReply
{
    struct Office
    {
        std::optional<QString> name;
        std::optional<QString> zbdh;
        std::optional<QString> address;
    };

    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // "pagetotal" as received; undefined when the reply has none.
    QJsonValue pagetotal = QJsonValue(QJsonValue::Undefined);
    // The entries that are objects, in reply order.
    QList<Office> offices;
    QStringList problems;

    static PoliceDirectoryReply read(const QByteArray &body);
};
