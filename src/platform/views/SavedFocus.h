#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Where the keyboard was: the widget that had it and, for a one-line field, its text, cursor and
// selection. An alert, a picker or a screen going out of sight keeps one, and gives the keyboard
// back as the user left it. Qt alone does not: a field drops its selection when it loses the
// keyboard, and a widget hidden while it has the keyboard hands it along the tab order, to a field
// that then takes it with its whole text selected, so the next key replaces what was typed.
class SavedFocus
{
public:
    SavedFocus() = default;

    // The widget that has the keyboard in `area`'s window, when it lies in `area` (the window
    // itself: anywhere in it) and not in `except`. Without an area, the application's.
    static SavedFocus inside(const QWidget *area, const QWidget *except = nullptr);

    // Takes the keyboard from whatever has it in `leaving`, to be called before `leaving` is
    // hidden: the keyboard then goes nowhere rather than along the tab order.
    static void release(const QWidget *leaving);

    bool isEmpty() const;
    // Gives the keyboard back, with the cursor and selection as they were when the field's text is
    // unchanged. False when the widget is gone, hidden or disabled.
    bool restore() const;
    // Gives the keyboard back, or, with nowhere to give it, takes it from `leaving` (see release).
    void giveBack(const QWidget *leaving) const;

private:
    QPointer<QWidget> m_widget;
    QString m_text;
    int m_cursor = 0;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};
