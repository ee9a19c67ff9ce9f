#pragma once

#include "platform/map/Place.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The places the place search knows, read from a JSON document:
//   {"places": [{"name": "...", "latitude": 38.04, "longitude": 114.51, "keywords": ["餐厅", ...]}]}
// Entries without a name or with an impossible coordinate are skipped; a missing or malformed
// document gives an empty set.
class PlaceDataSet
{
public:
    // ":/places/places.json" among the application's resources.
    static PlaceDataSet bundled();
    static PlaceDataSet fromFile(const QString &path);
    static PlaceDataSet fromJson(const QByteArray &json);

    const QList<Place> &places() const { return m_places; }

private:
    QList<Place> m_places;
};
