/*
 * Lays out a tile button with an aspect-fit image in the upper half of its content rect and a
 * centred 12-pixel caption in the lower half.
 */
#include "home/TitleButton.h"

#include <QFont>

TitleButton::TitleButton(const QRect &frame, QWidget *parent)
    : Button(frame, parent)
{
    setImageContentMode(ContentMode::ScaleAspectFit);
    QFont font;
    font.setPixelSize(12);
    setTitleFont(font);
    setTitleAlignment(Qt::AlignCenter);
    setTitleColor(QColor::fromRgbF(0.5, 0, 0.5), State::Normal);
}

QRect TitleButton::imageRectForContentRect(const QRect &contentRect) const
{
    return QRect(0, 0, contentRect.width(), contentRect.height() / 2);
}

QRect TitleButton::titleRectForContentRect(const QRect &contentRect) const
{
    // Both halves use integer height / 2, so an odd height loses a row: 93 gives two halves 46
    // high, covering rows 0 to 91.
    return QRect(0, contentRect.height() / 2, contentRect.width(), contentRect.height() / 2);
}
