#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One liability diagram: its title, its picture as Base64 text and its explanation beside
// "status", read by the non-zero status rule.
struct PictureRecord
{
    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    QString title;
    // The Base64 text of the picture; absent when "image" is missing or not a text.
    std::optional<QString> image;
    QString desc;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static PictureRecord read(const QByteArray &body);
};
