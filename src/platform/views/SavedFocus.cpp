/*
 * Records the widget that has the keyboard, and for a QLineEdit also its text, cursor and
 * selection, so focus can be handed back later. release clears focus inside a widget about to
 * hide. giveBack falls back to release when restore cannot give the keyboard back.
 */
#include "platform/views/SavedFocus.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// True when widget is area itself or lies inside it; a null area matches nothing.
bool lies(const QWidget *widget, const QWidget *area)
{
    return area && (widget == area || area->isAncestorOf(widget));
}

} // namespace

SavedFocus SavedFocus::inside(const QWidget *area, const QWidget *except)
{
    // The window's own record, not the application's: it holds also while the window is not active.
    QWidget *focus = area ? area->window()->focusWidget() : QApplication::focusWidget();
    SavedFocus saved;
    // The result stays empty when nothing has focus, when focus is outside the area, or when it is
    // inside except.
    if (!focus || (area && !lies(focus, area)) || lies(focus, except))
        return saved;
    saved.m_widget = focus;
    if (const auto *field = qobject_cast<const QLineEdit *>(focus)) {
        saved.m_text = field->text();
        saved.m_cursor = field->cursorPosition();
        saved.m_selectionStart = field->selectionStart();
        saved.m_selectionLength = field->selectionLength();
    }
    return saved;
}

void SavedFocus::release(const QWidget *leaving)
{
    QWidget *focus = leaving->window()->focusWidget();
    if (lies(focus, leaving))
        focus->clearFocus();
}

bool SavedFocus::isEmpty() const
{
    return m_widget.isNull();
}

bool SavedFocus::restore() const
{
    QWidget *widget = m_widget;
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    auto *field = qobject_cast<QLineEdit *>(widget);
    // A changed text may no longer fit the saved positions, so only the focus comes back.
    if (!field || field->text() != m_text)
        return true;
    // A selection start of -1 means nothing was selected, so only the cursor is put back.
    if (m_selectionStart < 0) {
        field->setCursorPosition(m_cursor);
    } else if (m_cursor == m_selectionStart) {
        // Drawn backwards: the cursor stands at the selection's start.
        field->setSelection(m_selectionStart + m_selectionLength, -m_selectionLength);
    } else {
        field->setSelection(m_selectionStart, m_selectionLength);
    }
    return true;
}

void SavedFocus::giveBack(const QWidget *leaving) const
{
    if (!restore())
        release(leaving);
}
