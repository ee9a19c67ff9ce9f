/*
 * Keeps the key window in one static QPointer, which turns null once that widget is destroyed.
 */
#include "platform/views/KeyWindow.h"

#include <QPointer>

namespace {

QPointer<QWidget> &keyWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QWidget *KeyWindow::current()
{
    return keyWindow();
}

void KeyWindow::setCurrent(QWidget *window)
{
    keyWindow() = window;
}
