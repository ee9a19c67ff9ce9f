#pragma once

#include <QWidget>

// A view whose content is the top-level widget of an interface file, with a clear background.
class InterfaceView : public QWidget
{
    Q_OBJECT
public:
    InterfaceView(const QString &interfaceName, QWidget *parent = nullptr);

protected:
    template <typename T>
    T *outlet(const QString &objectName) const
    {
        return m_content ? m_content->findChild<T *>(objectName) : nullptr;
    }

private:
    QWidget *m_content = nullptr;
};
