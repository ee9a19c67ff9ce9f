#pragma once

#include <QRectF>
#include <QSize>

// The phone's main screen: its display mode in pixels and its scale (pixels per point). The mode
// comes from the setting displayMode ("<width>x<height>@<scale>", default 640x1136@2) and is read
// once, when the main window is made at the application's start; every screen sizes itself from
// what was read then, whatever the setting says later.
class PhoneDisplay
{
public:
    // Reads the setting and keeps the mode; a setting that is not a mode is said once in the system
    // log and the default stands. Whatever asks before anything has read the mode reads it then.
    static void read();

    static QSize currentModeSize();
    static double scale();
    // The screen in points.
    static QRectF bounds();
};
