#pragma once

#include <QPlainTextEdit>

// A multi-line text entry. Its text comes back as typed, with "\n" between lines; its length is
// counted in UTF-16 code units (a character beyond U+FFFF counts two). Being first responder is
// having the keyboard focus; resigning it hides the keyboard.
class TextView : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize)
public:
    explicit TextView(QWidget *parent = nullptr);
    TextView(const QRect &frame, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    qsizetype length() const;

    // The font by pixel size, as Label (system font 12 is 12 px).
    int fontSize() const;
    void setFontSize(int pixelSize);

    bool isFirstResponder() const;
    void becomeFirstResponder();
    // Ends editing: the view loses the focus and the keyboard goes. False when it was not editing.
    bool resignFirstResponder();
};
