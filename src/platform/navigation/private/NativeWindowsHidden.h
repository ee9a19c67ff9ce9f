#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QLayout;
class QWidget;

// Keeps the native windows inside a widget (a browser page's, say) out of sight for as long as it
// lives, and puts them back in place when it goes. A native window lies above everything its parent
// window draws: while pictures of the screens slide over the pages, the pages' own windows would
// cover them. The windows are moved out of the window rather than hidden: a browser told its page
// is hidden may not draw it again once shown.
class NativeWindowsHidden : public QObject
{
public:
    explicit NativeWindowsHidden(QWidget *inside, QObject *parent = nullptr);
    ~NativeWindowsHidden() override;

private:
    struct Aside
    {
        QPointer<QWidget> widget;
        QPoint position;
        // The parent's layout, held still so that it does not lay the window back in place.
        QPointer<QLayout> layout;
    };
    QList<Aside> m_aside;
};
