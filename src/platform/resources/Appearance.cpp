/*
 * Sets the application-wide font, palette and style sheet in one call, on a QApplication that
 * already exists. The font falls back through fontFamilies() in order. A missing style sheet is
 * only logged; the font and palette stay applied.
 */
#include "platform/resources/Appearance.h"

#include "platform/core/SystemLog.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>

void Appearance::apply(QApplication *application)
{
    // The first family names the font, and setFamilies gives the whole list, so that Qt can fall
    // back to the later ones for missing glyphs.
    QFont font(fontFamilies().first());
    font.setFamilies(fontFamilies());
    font.setPixelSize(14);
    QApplication::setFont(font);

    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, QColor(0x00, 0x7a, 0xff));
    QApplication::setPalette(palette);

    QFile sheet(QStringLiteral(":/style/tavrin.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    else
        SystemLog::write(QStringLiteral("no style sheet"));
}

QStringList Appearance::fontFamilies()
{
    return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Sans Serif")};
}

QColor Appearance::lightGrey()
{
    return QColor(170, 170, 170);
}
