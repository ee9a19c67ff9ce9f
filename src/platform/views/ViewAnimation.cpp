/*
 * Collects value changes on widgets and objects, then runs them together as one parallel group of
 * QVariantAnimations with an in-out ease, after an optional delay, and calls one completion
 * telling whether it ran to the end. Each change is a track holding a reader and a writer of the
 * value, keyed by target and name. The running list lets a newly begun track take its key away
 * from an older animation, which finishes as interrupted once it has nothing left. The object
 * parents itself to its first target and deletes itself after finishing.
 */
#include "platform/views/ViewAnimation.h"

#include "platform/core/TimeScale.h"
#include "platform/views/ViewStyle.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace {
// Running animations, so that a newer one on the same value takes it over.
QList<QPointer<ViewAnimation>> &running()
{
    static QList<QPointer<ViewAnimation>> list;
    return list;
}
}

ViewAnimation::ViewAnimation(double duration, double delay, Options options)
    : m_group(new QParallelAnimationGroup(this))
    , m_duration(duration)
    , m_delay(delay)
    , m_options(options)
{
    connect(m_group, &QParallelAnimationGroup::finished, this, [this] { finish(!m_interrupted); });
}

ViewAnimation &ViewAnimation::translate(QWidget *view, const QPointF &translation)
{
    return add(
        view, "translation", translation, [view] { return QVariant(ViewStyle::translation(view)); },
        [view](const QVariant &value) { ViewStyle::setTranslation(view, value.toPointF()); });
}

ViewAnimation &ViewAnimation::fade(QWidget *view, double alpha)
{
    return add(
        view, "alpha", alpha, [view] { return QVariant(ViewStyle::alpha(view)); },
        [view](const QVariant &value) { ViewStyle::setAlpha(view, value.toDouble()); });
}

ViewAnimation &ViewAnimation::moveTo(QWidget *view, const QRect &frame)
{
    return add(
        view, "geometry", frame, [view] { return QVariant(view->geometry()); },
        [view](const QVariant &value) { view->setGeometry(value.toRect()); });
}

ViewAnimation &ViewAnimation::property(QObject *target, const QByteArray &name, const QVariant &value)
{
    return add(
        target, name, value, [target, name] { return target->property(name.constData()); },
        [target, name](const QVariant &v) { target->setProperty(name.constData(), v); });
}

ViewAnimation &ViewAnimation::completion(std::function<void(bool finished)> done)
{
    m_completion = std::move(done);
    return *this;
}

ViewAnimation &ViewAnimation::add(QObject *target, const QByteArray &key, const QVariant &endValue,
                                  std::function<QVariant()> read, std::function<void(const QVariant &)> write)
{
    // Tracks can only be added before start(), and a null target is skipped.
    if (!target || m_started)
        return *this;
    // The animation goes with the first object it animates, completion and all.
    if (!parent())
        setParent(target);
    Track track;
    track.target = target;
    track.key = key;
    track.endValue = endValue;
    track.read = std::move(read);
    track.write = std::move(write);
    m_tracks.append(std::move(track));
    return *this;
}

void ViewAnimation::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_delay > 0)
        QTimer::singleShot(TimeScale::milliseconds(m_delay), this, [this] { begin(); });
    else
        begin();
}

void ViewAnimation::begin()
{
    // Entries for animations already deleted are dropped before the list is searched.
    running().removeAll(nullptr);
    for (Track &track : m_tracks) {
        if (!track.target)
            continue;
        takeOver(this, track);
        auto *animation = new QVariantAnimation(m_group);
        animation->setDuration(TimeScale::milliseconds(m_duration));
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        // The start value is read when the animation begins, after the delay, not when the track
        // was added.
        animation->setStartValue(track.read());
        animation->setEndValue(track.endValue);
        auto write = track.write;
        // The target is the connection's context, so a destroyed target stops getting values.
        connect(animation, &QVariantAnimation::valueChanged, track.target.data(),
                [write](const QVariant &value) { write(value); });
        track.animation = animation;
        m_group->addAnimation(animation);

        auto *view = qobject_cast<QWidget *>(track.target.data());
        if (view && !m_options.allowUserInteraction && !view->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            ViewStyle::refreshTouchability(view); // records the view's own setting first
            view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            track.madeTransparent = true;
        }
    }
    running().append(this);
    if (m_duration <= 0) {
        // Nothing to wait for: the values are set now, the completion follows at once.
        for (Track &track : m_tracks) {
            if (track.target)
                track.write(track.endValue);
        }
        finish(true);
        return;
    }
    m_group->start();
}

void ViewAnimation::takeOver(ViewAnimation *newer, const Track &track)
{
    for (const QPointer<ViewAnimation> &other : std::as_const(running())) {
        if (other && other != newer && !other->m_done)
            other->dropTrack(track.target, track.key, !newer->m_options.beginFromCurrentState);
    }
}

void ViewAnimation::dropTrack(QObject *target, const QByteArray &key, bool jumpToEnd)
{
    for (Track &track : m_tracks) {
        if (track.target != target || track.key != key || !track.animation)
            continue;
        // Losing any single track marks the whole animation as not finished for its completion.
        m_interrupted = true;
        m_group->removeAnimation(track.animation);
        delete track.animation;
        track.animation = nullptr;
        if (jumpToEnd)
            track.write(track.endValue);
        if (track.madeTransparent) {
            if (auto *view = qobject_cast<QWidget *>(target))
                ViewStyle::refreshTouchability(view);
            track.madeTransparent = false;
        }
    }
    if (m_group->animationCount() == 0 && m_group->state() == QAbstractAnimation::Running)
        m_group->stop(); // finished is not emitted by stop()
    // An emptied group gets no finished signal, so the completion is posted to the next event loop
    // turn instead of running inside the newer animation's begin.
    if (m_group->animationCount() == 0)
        QTimer::singleShot(0, this, [this] { finish(false); });
}

void ViewAnimation::stop()
{
    if (m_done)
        return;
    m_interrupted = true;
    m_group->stop();
    finish(false);
}

void ViewAnimation::finish(bool finished)
{
    // m_done makes any second call do nothing, such as the group's finished after stop() or the
    // call posted by dropTrack.
    if (m_done)
        return;
    m_done = true;
    running().removeAll(this);
    for (Track &track : m_tracks) {
        if (!track.madeTransparent || !track.target)
            continue;
        // Each view this animation made transparent goes back through refreshTouchability, the
        // same call that recorded its setting at begin.
        if (auto *view = qobject_cast<QWidget *>(track.target.data()))
            ViewStyle::refreshTouchability(view);
    }
    // The completion is moved out before it runs, and deleteLater only deletes later, so a
    // completion that starts a new animation or touches this one still finds this object alive.
    auto done = std::move(m_completion);
    m_completion = nullptr;
    deleteLater();
    if (done)
        done(finished);
}
