/*
 * Holds a bar button's title and its tap action. setTitle emits changed only when the title
 * differs, and trigger runs the action.
 */
#include "platform/navigation/BarButtonItem.h"

BarButtonItem::BarButtonItem(const QString &title, std::function<void()> action)
    : m_title(title)
    , m_action(std::move(action))
{
}

QString BarButtonItem::title() const
{
    return m_title;
}

void BarButtonItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void BarButtonItem::setAction(std::function<void()> action)
{
    m_action = std::move(action);
}

void BarButtonItem::trigger()
{
    // The action may replace this item; run a copy.
    auto action = m_action;
    if (action)
        action();
}
