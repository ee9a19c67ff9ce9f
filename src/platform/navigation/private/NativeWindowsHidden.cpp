#include "platform/navigation/private/NativeWindowsHidden.h"

#include <QWidget>

namespace {

// A window container shows its window above its parent's drawing whether it is native or not.
bool showsANativeWindow(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_NativeWindow) || widget->inherits("QWindowContainer");
}

// Not hidden on purpose: shown, or about to be (a widget added to a shown parent is shown later).
bool meantToShow(const QWidget *widget)
{
    return !widget->isHidden() || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}

NativeWindowsHidden::NativeWindowsHidden(QWidget *inside, QObject *parent)
    : QObject(parent)
{
    const QList<QWidget *> widgets = inside->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->isWindow() || !showsANativeWindow(widget) || !meantToShow(widget))
            continue;
        widget->hide();
        m_hidden.append(widget);
    }
}

NativeWindowsHidden::~NativeWindowsHidden()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_hidden)) {
        if (widget)
            widget->show();
    }
}
