#pragma once

#include <QColor>
#include <QStringList>

class QApplication;

// The application's look: one style sheet (":/style/tavrin.qss"), a default font that carries
// Chinese glyphs, and white windows.
class Appearance
{
public:
    static void apply(QApplication *application);
    // The families of the default font, in order of preference.
    static QStringList fontFamilies();
    // The light grey behind the forms (a third of the way from white to black): one shade on
    // every screen.
    static QColor lightGrey();
};
