#pragma once

#include <QString>
#include <Qt>
#include <memory>

class AlertView;
class ListSelectionAlert;
class NavigationController;
class QAbstractButton;
class QWidget;
class Screen;

// What a user does and sees, through the real widgets of the key window.
class UiDriver
{
public:
    // A real mouse press and release at the button's centre. Fails (false) when the button is
    // hidden, disabled, or something else takes the touch there (an alert over it, for instance).
    static bool tap(QAbstractButton *button);
    static bool tapButtonNamed(QWidget *root, const QString &objectName);

    // Keys as a user types them: each goes to whatever has the keyboard when it is pressed.
    // False when nothing has it.
    static bool type(const QString &text);
    static bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The alert on top of the key window, if any.
    static AlertView *visibleAlert();
    static bool tapAlertButton(int index);
    static bool tapAlertButton(const QString &title);

    // The key window's navigation stack, its top screen and the title its bar shows.
    static NavigationController *navigation();
    static std::shared_ptr<Screen> topScreen();
    static QString topTitle();
    static QString backButtonText();
    static bool backButtonVisible();
    static bool tapBack();

    // The list-selection alert shown in the key window, if any.
    static ListSelectionAlert *visiblePicker();
    static bool chooseRow(int row);
    static bool cancelPicker();
};
