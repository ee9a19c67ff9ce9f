#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The violation codes found for a search text ("xx" of getWfdm), read by the non-zero status rule.
struct ViolationCodeReply
{
    // One code: every value in its text form (numbers in decimal), absent when missing.
    struct ViolationCodeItem
    {
        std::optional<QString> code;
        std::optional<QString> wfxw;
        std::optional<QString> kffs;
        std::optional<QString> fkje;
        std::optional<QString> xzcf;
        std::optional<QString> cfcs;
        std::optional<QString> fkbz;
    };

    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // The entries that are objects, in reply order.
    QList<ViolationCodeItem> items;
    QStringList problems;

    static ViolationCodeReply read(const QByteArray &body);
};
