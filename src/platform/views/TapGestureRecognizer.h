#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// Recognises a tap (a press and a release inside the view without moving further than a drag's
// threshold) on a view or anything in it, and sends tapped(). It takes no mouse event away: the
// view still gets its press (a text view still takes the focus), and a drag that a scroll view
// under the view takes over is no tap. Lives as long as the view it is attached to.
class TapGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    explicit TapGestureRecognizer(QWidget *view);

    QWidget *view() const;

Q_SIGNALS:
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);

    QPointer<QWidget> m_view;
    QPointF m_pressPos; // global
    bool m_tracking = false;
};
