#include "platform/navigation/private/NativeWindowsHidden.h"

#include <QLayout>
#include <QWidget>

namespace {

// Far out of any phone-sized window, and still within the display protocol's 16-bit positions.
const QPoint OutOfSight(-30000, -30000);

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
        QLayout *layout = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr;
        if (layout && layout->isEnabled())
            layout->setEnabled(false);
        else
            layout = nullptr;
        m_aside.append({widget, widget->pos(), layout});
        widget->move(OutOfSight);
    }
}

NativeWindowsHidden::~NativeWindowsHidden()
{
    for (const Aside &aside : std::as_const(m_aside)) {
        if (!aside.widget)
            continue;
        aside.widget->move(aside.position);
        if (aside.layout) {
            aside.layout->setEnabled(true);
            aside.layout->activate();
        }
    }
}
