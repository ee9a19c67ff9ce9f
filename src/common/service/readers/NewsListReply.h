#pragma once

#include "common/service/StatusEnvelope.h"

#include "common/service/NewsItem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// A reply holding a "news" list of articles, read by the non-zero status rule.
struct NewsListReply
{
    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // The list's first item is an object with an "id": the paged article lists take a reply only
    // then (a first item that is no object does not pass on the test to the next one).
    bool firstHasId = false;
    // The entries that are objects, in reply order.
    QList<NewsItem> news;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static NewsListReply read(const QByteArray &body);
};
