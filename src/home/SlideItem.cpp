/*
 * Parses a slide-list reply into SlideItem values. listFromReply reads the body as a JSON
 * document, takes the "xx" array of its top object and passes each element to fromJson, which
 * copies the four fields.
 */
#include "SlideItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

SlideItem SlideItem::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    SlideItem slide;
    slide.title = object.value(QStringLiteral("title")).toString();
    slide.thumb = object.value(QStringLiteral("thumb")).toString();
    // catid and id stay raw JSON values, so a number and a string both pass through unchanged.
    slide.catid = object.value(QStringLiteral("catid"));
    slide.id = object.value(QStringLiteral("id"));
    return slide;
}

QList<SlideItem> SlideItem::listFromReply(const QByteArray &body)
{
    const QJsonArray list = QJsonDocument::fromJson(body).object().value(QStringLiteral("xx")).toArray();
    QList<SlideItem> slides;
    slides.reserve(list.size());
    for (const QJsonValue &value : list)
        slides.append(fromJson(value));
    return slides;
}
