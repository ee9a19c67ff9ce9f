/*
 * Holds a title and two bar button items. It emits changed on each real change, including changes
 * relayed from either button item.
 */
#include "platform/navigation/NavigationItem.h"

#include "platform/navigation/BarButtonItem.h"

NavigationItem::NavigationItem(QObject *parent)
    : QObject(parent)
{
}

QString NavigationItem::title() const
{
    return m_title;
}

void NavigationItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

BarButtonItem *NavigationItem::rightBarButtonItem() const
{
    return m_right;
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    adopt(m_right, item);
}

BarButtonItem *NavigationItem::backBarButtonItem() const
{
    return m_back;
}

void NavigationItem::setBackBarButtonItem(BarButtonItem *item)
{
    adopt(m_back, item);
}

void NavigationItem::adopt(BarButtonItem *&slot, BarButtonItem *item)
{
    if (slot == item)
        return;
    // The replaced item is deleted later rather than at once. The new item is reparented to this,
    // so the navigation item owns it from then on.
    if (slot)
        slot->deleteLater();
    slot = item;
    if (item) {
        item->setParent(this);
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed);
    }
    Q_EMIT changed();
}
