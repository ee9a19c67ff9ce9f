#pragma once

#include "platform/interface/InterfaceOutlets.h"

#include <QWidget>

// A view whose content is the top-level widget of an interface file, with a clear background.
class InterfaceView : public QWidget
{
    Q_OBJECT
public:
    InterfaceView(const QString &interfaceName, QWidget *parent = nullptr);

protected:
    // The widget of that kind and name in the content; null, and reported, when it is not there.
    template <typename T>
    T *outlet(const QString &objectName) const
    {
        return InterfaceOutlets::find<T>(m_content, m_interfaceName, objectName);
    }

private:
    QString m_interfaceName;
    QWidget *m_content = nullptr;
};
