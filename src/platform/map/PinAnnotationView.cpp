/*
 * Draws the standard map pin. The constructor fixes the view at Width by Height, and setPinColor
 * stores the colour and asks for a repaint. paintEvent draws a grey needle down to the bottom
 * centre, a coloured head that is lighter while selected, and a small white gloss.
 */
#include "platform/map/PinAnnotationView.h"

#include <QPainter>

namespace {
// Red, and any value not listed, falls through to the same red.
QColor headColor(PinAnnotationView::PinColor color)
{
    switch (color) {
    case PinAnnotationView::PinColor::Green:
        return QColor(40, 170, 60);
    case PinAnnotationView::PinColor::Purple:
        return QColor(140, 70, 190);
    case PinAnnotationView::PinColor::Red:
        break;
    }
    return QColor(220, 40, 40);
}
}

PinAnnotationView::PinAnnotationView(std::shared_ptr<PointAnnotation> annotation, const QString &reuseIdentifier,
                                     QWidget *parent)
    : AnnotationView(std::move(annotation), reuseIdentifier, parent)
{
    resize(Width, Height);
}

void PinAnnotationView::setPinColor(PinColor color)
{
    m_pinColor = color;
    update();
}

void PinAnnotationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With Width 20 the head's radius is 7, so its centre is at (10, 8) and the needle runs down
    // to the foot at (10, 33).
    const double radius = Width * 0.35;
    const QPointF head(width() / 2.0, radius + 1);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawLine(head, QPointF(width() / 2.0, height() - 1));
    const QColor color = headColor(m_pinColor);
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(isSelected() ? color.lighter(125) : color);
    painter.drawEllipse(head, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(head + QPointF(-radius * 0.35, -radius * 0.35), radius * 0.3, radius * 0.3);
}
