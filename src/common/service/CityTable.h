#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of the city table: what is sent to the service and the texts the screens show for it.
struct CityEntry
{
    int position;
    QString code; // sent as text, never as a number
    QString shortName;
    QString menuLabel;
    QString roadConditionTitle;
    QString travelReferenceTitle;
    QString menuOperation;
};

// The eleven cities of the service area, in the one order every screen keeps. Position 0 is the
// default city (except on the road conditions, which start with their highways entry).
class CityTable
{
public:
    static const QList<CityEntry> &cities();
    static int count();
    static const CityEntry &at(int position);
    static const CityEntry &defaultCity();

    // The road conditions' own entry after the cities; no other screen offers it.
    static const CityEntry &highways();

    // Parallel lists in table order, for the picker screens.
    static QStringList shortNames();
    static QStringList codes();
};
