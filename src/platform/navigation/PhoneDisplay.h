#pragma once

#include <QRectF>
#include <QSize>

// The phone's main screen: its display mode in pixels and its scale (pixels per point). The mode
// comes from the setting displayMode ("<width>x<height>@<scale>", default 640x1136@2).
class PhoneDisplay
{
public:
    static QSize currentModeSize();
    static double scale();
    // The screen in points.
    static QRectF bounds();

private:
    struct Mode
    {
        QSize pixels;
        double scale;
    };
    static Mode mode();
};
