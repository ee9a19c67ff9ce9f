#pragma once

#include <QObject>
#include <QString>
#include <functional>

// A plain button of the navigation bar (right item, back item).
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    explicit BarButtonItem(const QString &title, std::function<void()> action = {});

    QString title() const;
    void setTitle(const QString &title);
    void setAction(std::function<void()> action);

    // What a tap on the bar's button does.
    void trigger();

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    std::function<void()> m_action;
};
