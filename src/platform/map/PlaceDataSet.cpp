/*
 * Builds the place list from JSON: bundled passes a resource path to fromFile, fromFile reads the
 * bytes for fromJson, and fromJson keeps, in document order, each entry of the "places" array that
 * placeFrom accepts.
 */
#include "platform/map/PlaceDataSet.h"

#include "platform/core/SystemLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Turns one array element into a place, or into nothing when the element is not a usable entry.
std::optional<Place> placeFrom(const QJsonValue &value)
{
    const QJsonObject entry = value.toObject();
    const QString name = entry.value(QStringLiteral("name")).toString().trimmed();
    const QJsonValue latitude = entry.value(QStringLiteral("latitude"));
    const QJsonValue longitude = entry.value(QStringLiteral("longitude"));
    // Coordinates that are missing or given as text are refused, because only JSON numbers count.
    if (name.isEmpty() || !latitude.isDouble() || !longitude.isDouble())
        return std::nullopt;
    Place place{name, {latitude.toDouble(), longitude.toDouble()}, {}};
    if (!place.coordinate.isValid())
        return std::nullopt;
    // A missing or non-array "keywords" gives no keywords; non-text and blank words are dropped
    // and the rest are trimmed.
    for (const QJsonValue &keyword : entry.value(QStringLiteral("keywords")).toArray()) {
        if (keyword.isString() && !keyword.toString().trimmed().isEmpty())
            place.keywords.append(keyword.toString().trimmed());
    }
    return place;
}
}

PlaceDataSet PlaceDataSet::bundled()
{
    return fromFile(QStringLiteral(":/places/places.json"));
}

PlaceDataSet PlaceDataSet::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file is logged and yields the empty set instead of a failure.
        SystemLog::write(QStringLiteral("no places data set at %1").arg(path));
        return {};
    }
    return fromJson(file.readAll());
}

PlaceDataSet PlaceDataSet::fromJson(const QByteArray &json)
{
    PlaceDataSet set;
    // Malformed JSON, a non-object root and a missing "places" array all come out as an empty
    // array here, so the loop adds nothing.
    const QJsonValue places = QJsonDocument::fromJson(json).object().value(QStringLiteral("places"));
    for (const QJsonValue &value : places.toArray()) {
        if (auto place = placeFrom(value))
            set.m_places.append(*place);
    }
    return set;
}
