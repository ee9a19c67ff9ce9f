#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One liability diagram: its title, its picture as Base64 text and its explanation beside
// "status", read by the non-zero status rule.
struct PictureRecord
{
    // "status" present and non-zero.
    bool hasData = false;
    QString title;
    // The Base64 text of the picture; absent when "image" is missing or not a text.
    std::optional<QString> image;
    QString desc;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static PictureRecord read(const QByteArray &body);
};
