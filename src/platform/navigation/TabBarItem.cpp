/*
 * Holds a tab's title and image, emitting changed on each set; setting an equal title emits
 * nothing, but every image set emits.
 */
#include "platform/navigation/TabBarItem.h"

TabBarItem::TabBarItem(QObject *parent)
    : QObject(parent)
{
}

QString TabBarItem::title() const
{
    return m_title;
}

void TabBarItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

QImage TabBarItem::image() const
{
    return m_image;
}

void TabBarItem::setImage(const QImage &image)
{
    m_image = image;
    Q_EMIT changed();
}

