#pragma once

#include "platform/map/LocationCoordinate.h"

#include <QString>

// A titled point shown on a map view. The map and its views share it; its identity names the pin.
class PointAnnotation
{
public:
    PointAnnotation() = default;
    PointAnnotation(const LocationCoordinate &coordinate, const QString &title)
        : m_coordinate(coordinate)
        , m_title(title)
    {
    }

    LocationCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const LocationCoordinate &coordinate) { m_coordinate = coordinate; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    LocationCoordinate m_coordinate;
    QString m_title;
};
