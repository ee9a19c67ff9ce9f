/*
 * Draws a one-line white rounded bubble with a tip centred under it, in its own 14-pixel font.
 * setText sizes it to its text, and paintEvent draws the outline, tip and elided text within that
 * size.
 */
#include "platform/map/CalloutView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadding = 8;
constexpr int kTipHeight = 8;
constexpr int kBubbleHeight = 30;
constexpr int kFontSize = 14;
}

CalloutView::CalloutView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("calloutView"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through the bubble to the map and views beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_font.setPixelSize(kFontSize);
}

void CalloutView::setText(const QString &text, int maximumWidth)
{
    m_text = text;
    // The width is kept between 32 points and the larger of 32 and the given maximum, so 100
    // points of text make 118. The height adds room for the tip below the bubble.
    const int textWidth = QFontMetrics(m_font).horizontalAdvance(text);
    // Two points more than the text: the outline takes one.
    resize(qBound(4 * kPadding, textWidth + 2 * kPadding + 2, qMax(4 * kPadding, maximumWidth)),
           kBubbleHeight + kTipHeight);
    update();
}

void CalloutView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a point so the one-point outline falls on whole pixels.
    const QRectF bubble(0.5, 0.5, width() - 1.0, kBubbleHeight - 1.0);
    QPainterPath path;
    path.addRoundedRect(bubble, 6, 6);
    const double middle = width() / 2.0;
    QPainterPath tip;
    // The tip's base starts a point inside the bubble so the united path has no seam. It is 16
    // points wide, and its point sits on the widget's bottom edge.
    tip.moveTo(middle - kTipHeight, bubble.bottom() - 1);
    tip.lineTo(middle, height() - 0.5);
    tip.lineTo(middle + kTipHeight, bubble.bottom() - 1);
    tip.closeSubpath();
    path = path.united(tip);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.setPen(Qt::black);
    painter.setFont(m_font);
    const QRectF textRect = bubble.adjusted(kPadding, 0, -kPadding, 0);
    // Text that does not fit between the paddings ends in an ellipsis.
    painter.drawText(textRect, Qt::AlignCenter,
                     QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, int(textRect.width())));
}
