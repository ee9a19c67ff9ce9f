#pragma once

#include <QObject>
#include <QString>

class BarButtonItem;

// What a screen shows in the navigation bar while it is on top (and, for the back item, while
// the screen above it is on top). The item owns the bar button items given to it.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

    BarButtonItem *rightBarButtonItem() const;
    void setRightBarButtonItem(BarButtonItem *item);

    // Its title is the back button's text on the next screen; null means "the screen's title".
    BarButtonItem *backBarButtonItem() const;
    void setBackBarButtonItem(BarButtonItem *item);

Q_SIGNALS:
    void changed();

private:
    void adopt(BarButtonItem *&slot, BarButtonItem *item);

    QString m_title;
    BarButtonItem *m_right = nullptr;
    BarButtonItem *m_back = nullptr;
};
