#pragma once

#include "platform/map/LocationCoordinate.h"

#include <QString>
#include <QStringList>

// One place of the places data set: its name, where it is, and the words it is found by besides
// its name.
struct Place
{
    QString name;
    LocationCoordinate coordinate;
    QStringList keywords;
};
