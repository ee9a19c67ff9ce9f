#pragma once

#include <QString>

class PropertyList;

// One tile of the home menu, made from an entry of the "Products" list.
struct Title
{
    QString title;
    QString imageName;
    qint64 flag = 0;

    // Reads "title", "imagename" and "flag" (a number or a text holding an integer; 0 when missing).
    static Title fromRecord(const PropertyList &record);
};
