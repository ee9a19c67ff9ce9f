/*
 * Draws text in a plain widget. It wraps at word boundaries, or anywhere when a word is too long,
 * and cuts the last visible line with an ellipsis. The font set through setFontSize is kept in
 * m_font and put back after style changes. visibleLines decides what fits the current size,
 * paintEvent places those lines by the alignment, and sizeThatFits measures the same wrapping for
 * layout.
 */
#include "Label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

Label::Label(QWidget *parent)
    : QWidget(parent)
{
    setFontSize(17);
}

Label::Label(const QRect &frame, QWidget *parent)
    : Label(parent)
{
    setGeometry(frame);
}

QString Label::text() const
{
    return m_text;
}

void Label::setText(const QString &text)
{
    // Equal text returns early, so there is no repaint and no textChanged signal.
    if (text == m_text)
        return;
    m_text = text;
    update();
    Q_EMIT textChanged(text);
}

int Label::numberOfLines() const
{
    return m_lines;
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, which means as many lines as fit the height.
    m_lines = qMax(0, lines);
    update();
}

Qt::Alignment Label::textAlignment() const
{
    return m_alignment;
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    // A horizontal alignment alone keeps the text centred vertically.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_alignment = alignment;
    update();
}

QColor Label::textColor() const
{
    return m_color;
}

void Label::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void Label::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void Label::setFontSize(int pixelSize)
{
    m_font = font();
    m_font.setPixelSize(qMax(1, pixelSize));
    setFont(m_font);
    update();
}

void Label::setBoldFontSize(int pixelSize)
{
    setFontSize(pixelSize);
    m_font.setBold(true);
    setFont(m_font);
}

bool Label::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A style polish can replace the widget's font; m_font is put back so the chosen size
    // survives.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) && font() != m_font)
        setFont(m_font);
    return handled;
}

QStringList Label::wrappedLines(const QString &text, const QFont &font, double width)
{
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // An empty paragraph still takes one line, so blank lines in the text are kept.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1.0, width));
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

QStringList Label::visibleLines() const
{
    if (m_text.isEmpty())
        return {};
    const QFontMetricsF metrics(font());
    const double width = qMax(1, this->width());
    // Example: a height of 60 and a line spacing of 20 give 3 fitting lines; the result is never
    // below 1.
    const int fitting = qMax(1, int(std::floor(height() / metrics.lineSpacing())));
    const int maximum = m_lines > 0 ? m_lines : fitting;
    QStringList lines = wrappedLines(m_text, font(), width);
    for (QString &line : lines) {
        // Trailing spaces left by wrapping are dropped, but a line that is a single space stays.
        while (line.endsWith(QLatin1Char(' ')) && line.size() > 1)
            line.chop(1);
    }
    if (lines.size() <= maximum)
        return lines;
    // The last visible line takes the rest of the text, cut at the tail.
    QString rest = lines.mid(maximum - 1).join(QLatin1Char(' '));
    lines = lines.mid(0, maximum - 1);
    lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
    return lines;
}

QSize Label::sizeThatFits(const QSize &size) const
{
    const QFontMetricsF metrics(font());
    const QStringList lines = wrappedLines(m_text, font(), qMax(1, size.width()));
    // Counts the same wrapping as visibleLines, limited by numberOfLines but not by any height.
    const int count = m_lines > 0 ? qMin(m_lines, int(lines.size())) : int(lines.size());
    double widest = 0;
    for (int i = 0; i < count; ++i)
        widest = qMax(widest, metrics.horizontalAdvance(lines.at(i)));
    return QSize(int(std::ceil(qMin(widest, double(size.width())))), int(std::ceil(count * metrics.lineSpacing())));
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    const QStringList lines = visibleLines();
    if (lines.isEmpty())
        return;
    const QFontMetricsF metrics(font());
    const double lineHeight = metrics.lineSpacing();
    const double total = lines.size() * lineHeight;
    double y = 0;
    // Top alignment leaves y at 0; the whole block of lines, not each line, is centred or pushed
    // down.
    if (m_alignment & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - total;
    painter.setPen(m_color);
    painter.setFont(font());
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString &line : lines) {
        // Each line is centred in its own line-high box, and only the horizontal part of the
        // alignment applies there.
        painter.drawText(QRectF(0, y, width(), lineHeight), int(horizontal | Qt::AlignVCenter), line);
        y += lineHeight;
    }
}
