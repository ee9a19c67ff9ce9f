/*
 * A QLineEdit that paints its own rounded border, switches between free text and a digits-only
 * validator for the number pad, and maps first-responder calls onto keyboard focus. The
 * constructor turns off the native frame so paintEvent can draw the border before the line edit
 * draws its text, and setBorderStyle adds matching text margins. keyPressEvent takes the return
 * and enter keys away from the line edit.
 */
#include "platform/views/TextField.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace {
constexpr double cornerRadius = 5;
constexpr int textInset = 6;
const QColor borderColor(199, 199, 204);
}

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    // The field paints its own border and background; the line edit only its text.
    setFrame(false);
    setStyleSheet(QStringLiteral("TextField { background: transparent; border: none; }"));
    setFontSize(17);
}

TextField::TextField(const QRect &frame, QWidget *parent)
    : TextField(parent)
{
    setGeometry(frame);
}

int TextField::fontSize() const
{
    return font().pixelSize();
}

void TextField::setFontSize(int pixelSize)
{
    QFont f = font();
    f.setPixelSize(qMax(1, pixelSize));
    setFont(f);
}

TextField::KeyboardType TextField::keyboardType() const
{
    return m_keyboardType;
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    const bool numberPad = type == KeyboardType::NumberPad;
    // The validator is made once and kept while the pad is on; turning the pad off deletes it, the
    // QPointer then reads null, and switching back builds a new one.
    if (numberPad && !m_digitsOnly) {
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        m_digitsOnly = new QRegularExpressionValidator(digits, this);
        setValidator(m_digitsOnly);
    } else if (!numberPad && m_digitsOnly) {
        setValidator(nullptr);
        delete m_digitsOnly.data();
    }
    setInputMethodHints(numberPad ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

TextField::BorderStyle TextField::borderStyle() const
{
    return m_borderStyle;
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    // Only the rounded rect moves the text in, by textInset on each side, so the text stays off
    // the drawn border.
    const int inset = style == BorderStyle::RoundedRect ? textInset : 0;
    setTextMargins(inset, 0, inset, 0);
    update();
}

bool TextField::isFirstResponder() const
{
    return hasFocus();
}

void TextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

bool TextField::resignFirstResponder()
{
    if (!hasFocus())
        return false;
    clearFocus();
    QGuiApplication::inputMethod()->hide();
    return true;
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!returnKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // The number pad has no return key.
    if (m_keyboardType == KeyboardType::NumberPad)
        return;
    // A slot on editingDidEndOnExit may delete the field; the guard keeps resignFirstResponder
    // from running on a destroyed object.
    QPointer<TextField> self(this);
    Q_EMIT editingDidEndOnExit();
    if (self)
        resignFirstResponder();
}

void TextField::paintEvent(QPaintEvent *event)
{
    if (m_borderStyle == BorderStyle::RoundedRect) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(borderColor, 1));
        painter.setBrush(Qt::white);
        // Shrinking the rect by half a pixel keeps the one-pixel pen wholly inside the widget
        // instead of half outside it.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    }
    QLineEdit::paintEvent(event);
}
