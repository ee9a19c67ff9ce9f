#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The service guide's categories ("xx" of getCategory), read by the non-zero status rule.
struct CategoryListReply
{
    struct Category
    {
        // Absent when the entry has none (or of a kind that is not text or number).
        std::optional<QString> catname;
        // In its text form; a number in decimal.
        std::optional<QString> catid;
    };

    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // The entries that are objects, in reply order.
    QList<Category> categories;
    QStringList problems;

    static CategoryListReply read(const QByteArray &body);
};
