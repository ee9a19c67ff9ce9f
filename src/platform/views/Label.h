#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// Text in a frame: at most a number of lines (0: no limit) and never more than the frame's height
// holds, wrapping at words, and truncation with an ellipsis at the tail of the last line shown.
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
    // More lines than anyone reads: what is laid out at most, whatever the text's length.
    static constexpr int MaximumLaidOutLines = 1000;

    // The first lines of the text broken at a width, at most limit of them; only that much of the
    // text is laid out.
    static QStringList wrappedLines(const QString &text, const QFont &font, double width,
                                    int limit = MaximumLaidOutLines);

    // The lines as they are drawn, after wrapping and truncation (what a user reads). Laid out
    // once per text, font, line count and size.
    QStringList visibleLines() const;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QStringList layOutVisibleLines() const;

    QString m_text;
    int m_lines = 1;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor m_color = Qt::black;
    QColor m_background;
    mutable std::optional<QStringList> m_laidOut;
    mutable QSize m_laidOutSize;
    // The font asked for: an application style sheet replaces a child's font with its parent's
    // when the child is polished, so it is set again then.
    QFont m_font;
};
