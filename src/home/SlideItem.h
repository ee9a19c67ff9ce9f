#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

// One headline slide of the slide list's "xx": caption, image address and the article it opens.
struct SlideItem
{
    QString title;
    QString thumb;
    QJsonValue catid;
    QJsonValue id;

    // Missing or mistyped fields stay empty, so every element keeps its place in the list.
    static SlideItem fromJson(const QJsonValue &value);
    // The "xx" list of a slide-list reply; empty when the body is not a JSON object holding one.
    static QList<SlideItem> listFromReply(const QByteArray &body);
};
