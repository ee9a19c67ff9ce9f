/*
 * Acts on the key window's widgets as a user would. Taps send a press and release straight to a
 * button, after checking that a touch at its centre would reach it. Keys go to the focused widget.
 * Alerts, the back button, the title and pickers are found by object name or type. Every
 * navigation lookup starts from Window::keyWindow(), so it gives null or empty when there is no
 * key window or its root is not a NavigationController.
 */
#include "support/UiDriver.h"

#include "platform/views/AlertView.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/TabBarController.h"
#include "platform/navigation/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {
// The events go straight to the target without hit testing. The function returns true whatever the
// widget did with them, so a tap's result reflects only the checks made before the click.
bool sendClick(QWidget *target, const QPoint &localPos)
{
    const QPointF local(localPos);
    const QPointF global(target->mapToGlobal(localPos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return true;
}

NavigationBar *keyNavigationBar()
{
    NavigationController *navigation = UiDriver::navigation();
    return navigation ? navigation->navigationBar() : nullptr;
}
}

bool UiDriver::tap(QAbstractButton *button)
{
    // A null, hidden or disabled button fails before any event is sent.
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    const QPoint centre = button->rect().center();
    QWidget *top = button->window();
    // A button that is its own window has nothing that could cover it, so the hit test is skipped.
    if (top != button) {
        // The widget a real touch at that point would reach.
        QWidget *hit = top->childAt(button->mapTo(top, centre));
        // When nothing lies under the point, hit is null and the tap fails.
        if (hit != button && !button->isAncestorOf(hit))
            return false;
    }
    return sendClick(button, centre);
}

bool UiDriver::tapButtonNamed(QWidget *root, const QString &objectName)
{
    if (!root)
        return false;
    return tap(root->findChild<QAbstractButton *>(objectName));
}

bool UiDriver::type(const QString &text)
{
    // Focus is looked up again for each character, so if it moves while typing, the remaining
    // characters follow it. The loop stops with false at the first character that finds no focus,
    // and the earlier characters stay typed. An empty text returns true.
    for (const QChar character : text) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return false;
        QTest::keyClicks(target, QString(character));
    }
    return true;
}

bool UiDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return false;
    QTest::keyClick(target, key, modifiers);
    return true;
}

AlertView *UiDriver::visibleAlert()
{
    return AlertView::visibleAlert();
}

bool UiDriver::tapAlertButton(int index)
{
    AlertView *alert = visibleAlert();
    if (!alert)
        return false;
    return tap(alert->findChild<QAbstractButton *>(QStringLiteral("alertButton%1").arg(index)));
}

bool UiDriver::tapAlertButton(const QString &title)
{
    AlertView *alert = visibleAlert();
    if (!alert)
        return false;
    // With duplicate titles the first match is tapped. A missing title gives -1 and fails without
    // a tap.
    const int index = int(alert->buttonTitles().indexOf(title));
    return index >= 0 && tapAlertButton(index);
}

NavigationController *UiDriver::navigation()
{
    Window *window = Window::keyWindow();
    if (!window)
        return nullptr;
    // This is null when the root is some other kind of controller.
    return dynamic_cast<NavigationController *>(window->rootViewController().get());
}

std::shared_ptr<Screen> UiDriver::topScreen()
{
    NavigationController *stack = navigation();
    if (!stack)
        return nullptr;
    std::shared_ptr<Screen> top = stack->topViewController();
    // A tab bar on top stands for its selected tab's screen, or for itself when no tab is
    // selected.
    if (auto *tabs = dynamic_cast<TabBarController *>(top.get()))
        return tabs->selectedViewController() ? tabs->selectedViewController() : top;
    return top;
}

QString UiDriver::topTitle()
{
    NavigationBar *bar = keyNavigationBar();
    auto *title = bar ? bar->findChild<QLabel *>(QStringLiteral("navigationTitle")) : nullptr;
    return title ? title->text() : QString();
}

QString UiDriver::backButtonText()
{
    NavigationBar *bar = keyNavigationBar();
    auto *back = bar ? bar->findChild<QPushButton *>(QStringLiteral("backButton")) : nullptr;
    return back ? back->text() : QString();
}

bool UiDriver::backButtonVisible()
{
    NavigationBar *bar = keyNavigationBar();
    auto *back = bar ? bar->findChild<QPushButton *>(QStringLiteral("backButton")) : nullptr;
    return back && back->isVisible();
}

bool UiDriver::tapBack()
{
    NavigationBar *bar = keyNavigationBar();
    return bar && tap(bar->findChild<QPushButton *>(QStringLiteral("backButton")));
}

ListSelectionAlert *UiDriver::visiblePicker()
{
    // Every application widget is scanned. When several pickers are shown, the last one the scan
    // meets is returned.
    const auto widgets = QApplication::allWidgets();
    ListSelectionAlert *found = nullptr;
    for (QWidget *widget : widgets) {
        auto *picker = qobject_cast<ListSelectionAlert *>(widget);
        if (picker && picker->isShown())
            found = picker;
    }
    return found;
}

bool UiDriver::chooseRow(int row)
{
    ListSelectionAlert *picker = visiblePicker();
    if (!picker)
        return false;
    // The row is passed on unchecked.
    picker->chooseRow(row);
    return true;
}

bool UiDriver::cancelPicker()
{
    ListSelectionAlert *picker = visiblePicker();
    if (!picker)
        return false;
    picker->cancel();
    return true;
}
