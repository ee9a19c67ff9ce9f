/*
 * Draws the position marker as a fixed-size widget that passes clicks through to the map. It shows
 * a white-rimmed blue dot at its centre and, when a heading is set, a translucent cone behind the
 * dot.
 */
#include "platform/map/UserLocationView.h"

#include <QPainter>
#include <QPainterPath>

UserLocationView::UserLocationView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("userLocationView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(Size, Size);
}

void UserLocationView::setShownHeading(std::optional<double> heading)
{
    // Repaints only when the shown heading actually changes, including a change to or from none.
    if (heading == m_heading)
        return;
    m_heading = heading;
    update();
}

void UserLocationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QColor blue(30, 120, 230);
    if (m_heading) {
        painter.save();
        painter.translate(centre);
        // Heading 0 leaves the cone pointing up, and positive degrees turn it clockwise.
        painter.rotate(*m_heading);
        QPainterPath cone;
        cone.moveTo(0, 0);
        // The arc spans 60° to 120°, a 60° wedge centred on straight up that reaches the widget's
        // edge.
        cone.arcTo(QRectF(-Size / 2.0, -Size / 2.0, Size, Size), 60, 60);
        cone.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 120, 230, 90));
        painter.drawPath(cone);
        painter.restore();
    }
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(blue);
    painter.drawEllipse(centre, 7, 7);
}
