#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <functional>

class QWidget;
class QParallelAnimationGroup;

struct ViewAnimationOptions
{
    bool allowUserInteraction = false;
    bool beginFromCurrentState = false;
};

// An animation of views over a duration, after an optional delay: translations (offsets from the
// view's frame), opacity, frames, or any animatable property. Starting from the current state takes
// each value from where a running animation has brought it. Without "allow user interaction" the
// animated views take no touches while it runs. The completion gets whether the animation finished.
// The object deletes itself once done.
class ViewAnimation : public QObject
{
    Q_OBJECT
public:
    using Options = ViewAnimationOptions;

    explicit ViewAnimation(double duration, double delay = 0, Options options = Options());

    ViewAnimation &translate(QWidget *view, const QPointF &translation);
    ViewAnimation &fade(QWidget *view, double alpha);
    ViewAnimation &moveTo(QWidget *view, const QRect &frame);
    ViewAnimation &property(QObject *target, const QByteArray &name, const QVariant &value);
    ViewAnimation &completion(std::function<void(bool finished)> done);

    void start();

private:
    QParallelAnimationGroup *m_group = nullptr;
    double m_duration;
    double m_delay;
    Options m_options;
    std::function<void(bool)> m_completion;
};
