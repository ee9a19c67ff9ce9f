/*
 * Measures text by taking its line breaks from Label::wrappedLines and giving each line one line
 * spacing, so a height is known before any Label exists.
 */
#include "platform/views/TextMetrics.h"

#include "platform/views/Label.h"

#include <QFontMetricsF>
#include <QGuiApplication>

QSizeF TextMetrics::sizeForText(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font);
    const QStringList lines = Label::wrappedLines(text, font, width);
    double widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The width is the widest line capped at the given width; the height is lines times spacing,
    // e.g. three lines at 20 px spacing give 60.
    return QSizeF(qMin(widest, width), lines.size() * metrics.lineSpacing());
}

double TextMetrics::heightForText(const QString &text, const QFont &font, double width)
{
    return sizeForText(text, font, width).height();
}

double TextMetrics::heightForText(const QString &text, int systemFontPixelSize, double width)
{
    return heightForText(text, systemFont(systemFontPixelSize), width);
}

QFont TextMetrics::systemFont(int pixelSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, pixelSize));
    return font;
}
