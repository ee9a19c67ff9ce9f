// How long the first web page of a run holds the main thread: the shipped program's run, with a
// thread that pings the main thread every 10 ms. Once the home screen has been open for a while
// (the first argument, in ms, default 3000: a user reading it), a page is pushed as a tap would;
// the longest gap between the main thread's answers, from that push until the page has loaded and
// then kept answering for a second, is printed as "stall <ms>", with the time to the page loaded
// ("loaded <ms>"), and the resident memory just before the page opens ("resident before <MiB>").
// The second argument, when given, is when the user first presses on the home screen (in ms
// after start, as a tap that leads on would: it shows what a press costs the first page); the third is
// the page's address (default: a blank white page).
// Run it through scripts/measure-first-page.
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "common/ui/WebPageViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"
#include "platform/views/BrowserView.h"
#include "support/ProcessStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int PingMilliseconds = 10;
constexpr int SettleMilliseconds = 1000;

// Pings the main thread from a thread of its own and keeps the longest gap between its answers.
class MainThreadPinger : public QObject
{
public:
    MainThreadPinger()
    {
        m_clock.start();
        m_lastAnswer = m_clock.elapsed();
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                QMetaObject::invokeMethod(this, [this] { answer(); }, Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(PingMilliseconds));
            }
        });
    }
    ~MainThreadPinger() override { stop(); }

    void stop()
    {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
    }
    void restart()
    {
        m_longestGap = 0;
        m_lastAnswer = m_clock.elapsed();
    }
    qint64 longestGap() const { return std::max(m_longestGap, m_clock.elapsed() - m_lastAnswer); }

private:
    void answer()
    {
        const qint64 now = m_clock.elapsed();
        m_longestGap = std::max(m_longestGap, now - m_lastAnswer);
        m_lastAnswer = now;
    }

    QElapsedTimer m_clock;
    qint64 m_lastAnswer = 0;
    qint64 m_longestGap = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

// A press and release on the window's bottom left corner, which holds no control.
void pressOnEmptySpot(QWidget *window)
{
    const QPointF spot(1, window->height() - 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, spot, window->mapToGlobal(spot), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
}

}

int main(int argc, char *argv[])
{
    const int homeMilliseconds = argc > 1 ? QByteArray(argv[1]).toInt() : 3000;
    const int pressMilliseconds = argc > 2 ? QByteArray(argv[2]).toInt() : -1;
    const QString address = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                     : QStringLiteral("data:text/html,%3Chtml%3E%3Cbody%3Epage%3C/body%3E%3C/html%3E");
    return AppMain::run(argc, argv, [homeMilliseconds, pressMilliseconds, address](AppDelegate &delegate) {
        auto *pinger = new MainThreadPinger;
        Window *window = delegate.window.get();
        if (pressMilliseconds >= 0)
            QTimer::singleShot(pressMilliseconds, window, [window] { pressOnEmptySpot(window); });
        QObject::connect(window, &QObject::destroyed, [pinger] { delete pinger; });
        auto navigation = std::dynamic_pointer_cast<NavigationController>(delegate.window->rootViewController());
        QTimer::singleShot(homeMilliseconds, window, [navigation, window, pinger, address] {
            std::printf("resident before %.1f\n", processStatusKilobytes("VmRSS:") / 1024.0);
            std::fflush(stdout);
            auto *opened = new QElapsedTimer;
            opened->start();
            pinger->restart();
            auto page = std::make_shared<WebPageViewController>();
            page->setUrl(address);
            navigation->pushViewController(page, false);
            auto reported = std::make_shared<bool>(false);
            auto report = [window, pinger, opened, reported](const char *outcome) {
                if (*reported)
                    return;
                *reported = true;
                const qint64 loaded = opened->elapsed();
                QTimer::singleShot(SettleMilliseconds, window, [window, pinger, opened, loaded, outcome] {
                    std::printf("%s %lld\nstall %lld\n", outcome, static_cast<long long>(loaded),
                                static_cast<long long>(pinger->longestGap()));
                    std::fflush(stdout);
                    delete opened;
                    window->close();
                });
            };
            QObject::connect(page->webView(), &BrowserView::loadFinished, window, [report] { report("loaded"); });
            QObject::connect(page->webView(), &BrowserView::loadFailed, window, [report] { report("failed"); });
        });
    });
}
