#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Hides the native windows inside a widget (a browser page's, say) for as long as it lives, and
// shows them again when it goes. A native window lies above everything its parent window draws:
// while pictures of the screens slide over the pages, the pages' own windows would cover them.
class NativeWindowsHidden : public QObject
{
public:
    explicit NativeWindowsHidden(QWidget *inside, QObject *parent = nullptr);
    ~NativeWindowsHidden() override;

private:
    QList<QPointer<QWidget>> m_hidden;
};
