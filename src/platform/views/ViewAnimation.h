#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QList>
#include <functional>

class QWidget;
class QParallelAnimationGroup;
class QVariantAnimation;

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
    // Ends the animation where it is; the completion gets false.
    void stop();

private:
    // One animated value of one object.
    struct Track
    {
        QPointer<QObject> target;
        QByteArray key;
        QVariant endValue;
        std::function<QVariant()> read;
        std::function<void(const QVariant &)> write;
        QVariantAnimation *animation = nullptr;
        bool madeTransparent = false;
    };

    ViewAnimation &add(QObject *target, const QByteArray &key, const QVariant &endValue,
                       std::function<QVariant()> read, std::function<void(const QVariant &)> write);
    void begin();
    void finish(bool finished);
    // Takes over a value another running animation is driving.
    static void takeOver(ViewAnimation *newer, const Track &track);
    void dropTrack(QObject *target, const QByteArray &key, bool jumpToEnd);

    QParallelAnimationGroup *m_group = nullptr;
    QList<Track> m_tracks;
    bool m_started = false;
    bool m_done = false;
    bool m_interrupted = false;
    double m_duration;
    double m_delay;
    Options m_options;
    std::function<void(bool)> m_completion;
};
