#pragma once

#include <QColor>
#include <QWidget>

// Text in a frame: a number of lines (0 = as many as fit), wrapping at words, and truncation with
// an ellipsis at the tail of the last line that fits.
class Label : public QWidget
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    Label(const QRect &frame, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    int numberOfLines() const;
    void setNumberOfLines(int lines);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    // Sets the font by pixel size (system font 12 is 12 px).
    void setFontSize(int pixelSize);
    void setBoldFontSize(int pixelSize);

    // The size the text needs within the given bounds (its width wraps the text).
    QSize sizeThatFits(const QSize &size) const;
    // The text broken into lines at a width, as drawn without a line limit.
    static QStringList wrappedLines(const QString &text, const QFont &font, double width);

    // The lines as they are drawn, after wrapping and truncation (what a user reads).
    QStringList visibleLines() const;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_lines = 1;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor m_color = Qt::black;
    QColor m_background;
    // The font asked for: an application style sheet replaces a child's font with its parent's
    // when the child is polished, so it is set again then.
    QFont m_font;
};
