#pragma once

#include "common/service/SlideItem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The headline slide list: "xx" taken as it comes, without reading "status".
struct SlideListReply
{
    // Every element of "xx" in display order, one that is not an object as an empty slide; at
    // most the first maximum of them when one is given.
    QList<SlideItem> xx;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static SlideListReply read(const QByteArray &body, qsizetype maximum = -1);
    // A JSON object whose "xx" is a list holding at least one slide object.
    static bool isUsable(const QByteArray &body);
};
