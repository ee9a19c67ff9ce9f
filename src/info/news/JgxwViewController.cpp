/*
 * Gives the shared news list its traffic-news address and no-data row; the first load asks for the
 * newest page.
 */
#include "info/news/JgxwViewController.h"

void JgxwViewController::initJgxw()
{
    loadFirstPage();
}

void JgxwViewController::sendFirstLoad()
{
    initJgxw();
}

QByteArray JgxwViewController::contentAddress(std::optional<Endpoints::IdPage> page) const
{
    return Endpoints::trafficNews(page);
}

QString JgxwViewController::noDataText() const
{
    return QStringLiteral("无交管新闻");
}
