#include "platform/views/Label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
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
    if (text == m_text)
        return;
    m_text = text;
    m_laidOut.reset();
    update();
    Q_EMIT textChanged(text);
}

int Label::numberOfLines() const
{
    return m_lines;
}

void Label::setNumberOfLines(int lines)
{
    m_lines = qMax(0, lines);
    m_laidOut.reset();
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
    if ((event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) && font() != m_font)
        setFont(m_font);
    return handled;
}

namespace {

struct WrappedLine
{
    qsizetype start = 0; // in the whole text
    QString text;
};

// No glyph is narrower than a pixel, so a line of this width holds at most this many characters.
qsizetype charactersPerLine(double width)
{
    return qMax<qsizetype>(1, qsizetype(std::ceil(width)));
}

// The first lines of a text wrapped at a width: no more than limit + 1 of them, and only as much
// of the text is laid out as those lines can hold, whatever the text's length.
QList<WrappedLine> wrapLines(const QString &text, const QFont &font, double width, int limit)
{
    const qsizetype perLine = charactersPerLine(width);
    QList<WrappedLine> lines;
    qsizetype start = 0;
    while (start <= text.size() && lines.size() <= limit) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const qsizetype room = (qsizetype(limit) + 1 - lines.size()) * perLine;
        const QString paragraph = text.mid(start, qMin(end - start, room));
        if (paragraph.isEmpty())
            lines.append({start, QString()});
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = paragraph.isEmpty() ? QTextLine() : layout.createLine();
             line.isValid() && lines.size() <= limit; line = layout.createLine()) {
            line.setLineWidth(qMax(1.0, width));
            lines.append({start + line.textStart(), paragraph.mid(line.textStart(), line.textLength())});
        }
        layout.endLayout();
        start = end + 1;
    }
    return lines;
}

} // namespace

QStringList Label::wrappedLines(const QString &text, const QFont &font, double width, int limit)
{
    QStringList lines;
    for (const WrappedLine &line : wrapLines(text, font, width, limit)) {
        if (lines.size() == limit)
            break;
        lines.append(line.text);
    }
    return lines;
}

QStringList Label::visibleLines() const
{
    if (m_laidOut && m_laidOutSize == size())
        return *m_laidOut;
    m_laidOut = layOutVisibleLines();
    m_laidOutSize = size();
    return *m_laidOut;
}

QStringList Label::layOutVisibleLines() const
{
    if (m_text.isEmpty())
        return {};
    const QFontMetricsF metrics(font());
    const double width = qMax(1, this->width());
    // Only whole lines are shown, never more than the frame holds; a frame lower than one line
    // still shows its first, as the text would otherwise vanish.
    const int fitting = qMax(1, int(std::floor(height() / metrics.lineSpacing() + 1e-6)));
    const int maximum = std::min({m_lines > 0 ? m_lines : fitting, fitting, MaximumLaidOutLines});
    const QList<WrappedLine> wrapped = wrapLines(m_text, font(), width, maximum);
    QStringList lines;
    for (const WrappedLine &line : wrapped) {
        if (lines.size() == maximum - 1 && wrapped.size() > maximum) {
            // The last visible line takes the rest of its paragraph, cut at the tail (enough of it
            // to fill two lines is plenty); the text left over always shows as the ellipsis, even
            // where that rest fits and the next paragraph is what is left.
            qsizetype end = m_text.indexOf(QLatin1Char('\n'), line.start);
            if (end < 0)
                end = m_text.size();
            const QString rest = m_text.mid(line.start, qMin(end - line.start, 2 * charactersPerLine(width) + 2));
            lines.append(metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width));
            break;
        }
        QString text = line.text;
        while (text.endsWith(QLatin1Char(' ')) && text.size() > 1)
            text.chop(1);
        lines.append(text);
    }
    return lines;
}

QSize Label::sizeThatFits(const QSize &size) const
{
    const QFontMetricsF metrics(font());
    const int limit = m_lines > 0 ? qMin(m_lines, MaximumLaidOutLines) : MaximumLaidOutLines;
    const QStringList lines = wrappedLines(m_text, font(), qMax(1, size.width()), limit);
    const int count = int(lines.size());
    double widest = 0;
    for (int i = 0; i < count; ++i)
        widest = qMax(widest, metrics.horizontalAdvance(lines.at(i)));
    return QSize(int(std::ceil(qMin(widest, double(size.width())))), int(std::ceil(count * metrics.lineSpacing())));
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_laidOut.reset();
    QWidget::changeEvent(event);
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
    if (m_alignment & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y = height() - total;
    painter.setPen(m_color);
    painter.setFont(font());
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString &line : lines) {
        painter.drawText(QRectF(0, y, width(), lineHeight), int(horizontal | Qt::AlignVCenter), line);
        y += lineHeight;
    }
}
