/*
 * Draws a twelve-spoke spinner whose brightest spoke advances every 80 ms while the timer runs;
 * starting shows the widget and stopping hides it, so isAnimating is just whether the timer is
 * active.
 */
#include "platform/views/ActivityIndicator.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int Spokes = 12;
}

ActivityIndicator::ActivityIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    resize(20, 20);
    hide();
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Spokes;
        update();
    });
}

void ActivityIndicator::startAnimating()
{
    if (!m_timer->isActive())
        m_timer->start();
    show();
}

void ActivityIndicator::stopAnimating()
{
    m_timer->stop();
    hide();
}

bool ActivityIndicator::isAnimating() const
{
    return m_timer->isActive();
}

void ActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen;
    pen.setWidthF(qMax(1.5, side / 10));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < Spokes; ++i) {
        // Age is how many steps ago a spoke was brightest: with step 3, spoke 3 has age 0 and
        // alpha 255, spoke 4 age 11 and alpha 255 - 2200 / 12 = 72.
        const int age = (m_step - i + Spokes) % Spokes;
        pen.setColor(QColor(110, 110, 110, 255 - age * 200 / Spokes));
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / Spokes);
        painter.drawLine(QPointF(0, -side * 0.25), QPointF(0, -side * 0.45));
        painter.restore();
    }
}
