#pragma once

#include "platform/resources/PropertyList.h"

#include <QImage>
#include <QString>

class QWidget;

// The application's bundled resources (the .qrc): property lists, images and interface files.
class Resources
{
public:
    // ":/plists/<name>.plist"; null when missing or unreadable.
    static PropertyList propertyList(const QString &name);
    // ":/images/<name>", ".png" optional; a null image when missing.
    static QImage image(const QString &name);
    // ":/ui/<name>.ui" built by the InterfaceLoader: its top-level widget, given the parent.
    // Children keep their object names, so outlets are found with findChild. Null when missing or
    // when the file does not load.
    static QWidget *loadInterface(const QString &name, QWidget *parent = nullptr);
};
