/*
 * A frameless QPlainTextEdit whose text() reads the document's raw text and turns its paragraph
 * and line separators into line feeds, so length() counts the same UTF-16 units the caller gets
 * back. Font size and first-responder calls work as in TextField: size in pixels, editing as
 * having the focus.
 */
#include "platform/views/TextView.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTextDocument>

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFontSize(12);
}

TextView::TextView(const QRect &frame, QWidget *parent)
    : TextView(parent)
{
    setGeometry(frame);
}

QString TextView::text() const
{
    // The raw text keeps what was typed (a no-break space stays one); only the document's own
    // paragraph and line separators become line feeds.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void TextView::setText(const QString &text)
{
    setPlainText(text);
}

qsizetype TextView::length() const
{
    // Each separator counts one here, like the line feed that replaces it.
    return text().size();
}

int TextView::fontSize() const
{
    return font().pixelSize();
}

void TextView::setFontSize(int pixelSize)
{
    QFont f = font();
    f.setPixelSize(qMax(1, pixelSize));
    setFont(f);
}

bool TextView::isFirstResponder() const
{
    return hasFocus();
}

void TextView::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

bool TextView::resignFirstResponder()
{
    if (!hasFocus())
        return false;
    clearFocus();
    QGuiApplication::inputMethod()->hide();
    return true;
}
