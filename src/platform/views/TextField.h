#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

// A one-line text entry. Its text is kept exactly as typed (leading and trailing spaces too);
// Chinese and other composed text comes in through the input method. The return key ends editing
// and sends editingDidEndOnExit(); with the number pad only digits go in, and there is no return key.
// Being first responder is having the keyboard focus; resigning it hides the keyboard.
class TextField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(KeyboardType keyboardType READ keyboardType WRITE setKeyboardType)
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
public:
    enum class KeyboardType { Default, NumberPad };
    Q_ENUM(KeyboardType)
    enum class BorderStyle { None, RoundedRect };
    Q_ENUM(BorderStyle)

    explicit TextField(QWidget *parent = nullptr);
    TextField(const QRect &frame, QWidget *parent = nullptr);

    // The font by pixel size, as Label (system font 12 is 12 px).
    int fontSize() const;
    void setFontSize(int pixelSize);

    KeyboardType keyboardType() const;
    void setKeyboardType(KeyboardType type);

    BorderStyle borderStyle() const;
    void setBorderStyle(BorderStyle style);

    bool isFirstResponder() const;
    void becomeFirstResponder();
    // Ends editing: the field loses the focus and the keyboard goes. False when it was not editing.
    bool resignFirstResponder();

Q_SIGNALS:
    // The return key ended editing.
    void editingDidEndOnExit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    KeyboardType m_keyboardType = KeyboardType::Default;
    BorderStyle m_borderStyle = BorderStyle::None;
    QPointer<QValidator> m_digitsOnly;
};
