#pragma once

#include "platform/resources/PropertyList.h"

#include <QImage>
#include <QString>

// The application's bundled resources (listed in resources/CMakeLists.txt): property lists and
// images; interface files are built by InterfaceFile.
class Resources
{
public:
    // ":/plists/<name>.plist"; null when missing or unreadable.
    static PropertyList propertyList(const QString &name);
    // ":/images/<name>", ".png" optional; a null image when missing.
    static QImage image(const QString &name);
};
