#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// The bubble over a selected annotation view that shows the annotation's title; its tip points at
// the middle of its bottom edge. Object name "calloutView".
class CalloutView : public QWidget
{
    Q_OBJECT
public:
    explicit CalloutView(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Sizes the bubble to the text (one line, at most the given width).
    void setText(const QString &text, int maximumWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Kept apart from the widget's font, which a parent's may replace.
    QFont m_font;
    QString m_text;
};
