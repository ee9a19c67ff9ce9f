#pragma once

#include "common/NewsItem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// A reply holding a "news" list of articles, read by the non-zero status rule.
struct NewsListReply
{
    // "status" present and non-zero.
    bool hasData = false;
    // The entries that are objects, in reply order.
    QList<NewsItem> news;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static NewsListReply read(const QByteArray &body);
};
