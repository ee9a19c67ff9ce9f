/*
 * Supplies the traffic-news list with its first load, the address of each page and its no-data
 * text.
 */
#include "info/JgxwViewController.h"

#include "common/Endpoints.h"
#include "common/FormEncoding.h"

void JgxwViewController::initJgxw()
{
    loadFirstPage();
}

void JgxwViewController::sendFirstLoad()
{
    initJgxw();
}

QString JgxwViewController::contentAddress(Page page, qint32 cursorId) const
{
    QString address = QLatin1String(Endpoints::TrafficNews);
    // A newer or older page adds the matching query part and the encoded cursor id to the news
    // address; any other page uses the bare address.
    if (page == Page::NewerThanNewest)
        address += QLatin1String(Endpoints::NewerThan) + FormEncoding::encodeValue(qint64(cursorId));
    else if (page == Page::OlderThanOldest)
        address += QLatin1String(Endpoints::OlderThan) + FormEncoding::encodeValue(qint64(cursorId));
    return address;
}

QString JgxwViewController::noDataText() const
{
    return QStringLiteral("无交管新闻");
}
