#pragma once

#include <QWidget>

class ActivityIndicator;

// A view whose content is the first top-level widget of an interface file, with a clear
// background. Spinners stand in the file as plain placeholder widgets and are swapped for the
// platform's ActivityIndicator here.
class InterfaceView : public QWidget
{
    Q_OBJECT
public:
    InterfaceView(const QString &interfaceName, QWidget *parent = nullptr);

protected:
    ActivityIndicator *activityIndicatorNamed(const QString &objectName);

    template <typename T>
    T *outlet(const QString &objectName) const
    {
        return m_content ? m_content->findChild<T *>(objectName) : nullptr;
    }

private:
    QWidget *m_content = nullptr;
};
