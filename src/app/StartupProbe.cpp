#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

long long monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}

void StartupProbe::installIfRequested()
{
    if (!qEnvironmentVariableIsSet("TAVRIN_STARTUP_PROBE"))
        return;
    auto *probe = new StartupProbe;
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Page 0 is the one in view; its button is painted once it holds the slide's image.
    if (!m_reported && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("slide0")) {
        m_reported = true;
        // The frame reaches the screen when this paint pass ends, before the next turn of the loop.
        QTimer::singleShot(0, this, [] {
            std::printf("painted %lld\n", monotonicNanoseconds());
            std::fflush(stdout);
        });
    }
    return QObject::eventFilter(watched, event);
}
