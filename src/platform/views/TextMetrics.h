#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Text measured the way Label lays it out: broken into lines at a width (at words where it can,
// anywhere where a word is wider than the line, and at every "\n"), each line one line spacing high.
// Lets a table answer a row's height before any label for the row exists.
class TextMetrics
{
public:
    // The size of the text at the width with no limit on lines (short of Label's bound on the
    // lines laid out, far beyond any screen). The height is exact (fractional);
    // an empty text takes no room.
    static QSizeF sizeForText(const QString &text, const QFont &font, double width);
    static double heightForText(const QString &text, const QFont &font, double width);
    // In the system font (the application's font) of the given pixel size, as Label::setFontSize.
    static double heightForText(const QString &text, int systemFontPixelSize, double width);

    static QFont systemFont(int pixelSize);
};
