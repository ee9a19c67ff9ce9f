// Start-up time of the home screen against a bare Qt window of the same size.
//
//   tavrin_startup_bench            runs both programs in turn (seven times each) against the
//                                   stand-in service and prints the medians and their ratio
//   tavrin_startup_bench --home     one start of the application, as src/app/main.cpp does it
//
// The time of one start runs from just before the process is started to its first frame that
// shows the banner and the tiles (for the bare window: its first frame).
#include "FirstFrame.h"

#include "AppDelegate.h"
#include "MainInterface.h"
#include "home/AdvertHeaderView.h"
#include "home/TitleButton.h"
#include "platform/Appearance.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Runs = 7;

// With TAVRIN_BENCH_TRACE set, the steps of one start are timed on stderr.
void trace(const char *step)
{
    static const bool on = qEnvironmentVariableIsSet("TAVRIN_BENCH_TRACE");
    static const qint64 start = monotonicNanoseconds();
    if (on)
        std::fprintf(stderr, "%8.1f ms  %s\n", double(monotonicNanoseconds() - start) / 1e6, step);
}

// Watches paint events until both a tile and a part of the banner have been painted.
class FirstHomeFrame : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            if (qobject_cast<TitleButton *>(watched))
                m_tilePainted = true;
            for (QObject *o = watched; o; o = o->parent()) {
                if (qobject_cast<AdvertHeaderView *>(o)) {
                    m_bannerPainted = true;
                    break;
                }
            }
            if (m_tilePainted && m_bannerPainted) {
                trace("banner and tiles painted");
                m_reported = true;
                reportFrameAndQuit();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_tilePainted = false;
    bool m_bannerPainted = false;
    bool m_reported = false;
};

int runHome(int argc, char *argv[])
{
    std::printf("main %lld\n", static_cast<long long>(monotonicNanoseconds()));
    trace("main");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    trace("application");
    Appearance::apply(&application);
    trace("appearance");
    FirstHomeFrame watcher;
    application.installEventFilter(&watcher);

    int result = 0;
    {
        AppDelegate delegate;
        delegate.observe(&application);
        delegate.window = MainInterface::build();
        trace("main interface");
        delegate.didFinishLaunchingWithOptions(&application, {});
        delegate.window->makeKeyAndVisible();
        trace("window shown");
        result = QApplication::exec();
        delegate.window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return result;
}

struct StartTimes
{
    double frame = -1; // ms from the start of the process to its reported frame; negative on failure
    double main = -1;  // ms to the entry of main, when the program reports it
};

StartTimes timeOneStart(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNanoseconds();
    process.start(program, arguments);
    StartTimes times;
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return times;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("painted "))
            times.frame = double(line.mid(8).toLongLong() - started) / 1e6;
        else if (line.startsWith("main "))
            times.main = double(line.mid(5).toLongLong() - started) / 1e6;
    }
    return times;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int runComparison(const QString &self)
{
    QTemporaryDir work;
    QProcess standin;
    const QString portFile = work.filePath(QStringLiteral("port"));
    standin.start(QStringLiteral(TAVRIN_STANDIN_BIN),
                  {"--port", "0", "--port-file", portFile, "--data", QStringLiteral(TAVRIN_STANDIN_DATA_DIR)});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(portFile) || QFile(portFile).size() == 0) {
        if (waited.elapsed() > 10000 || standin.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "the stand-in service did not start\n");
            return 1;
        }
        QThread::msleep(20);
    }
    QFile file(portFile);
    file.open(QIODevice::ReadOnly);
    const QString base = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(file.readAll().trimmed());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TAVRIN_WEB_DOMAIN_NAME"), base);
    environment.insert(QStringLiteral("TAVRIN_CONNECTION_TEST_HOST"), QStringLiteral("127.0.0.1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());

    QList<double> bare;
    QList<double> home;
    QList<double> homeMain;
    for (int run = 0; run < Runs; ++run) {
        // Each start of the application finds an empty banner cache, as on a first start.
        const QString cache = work.filePath(QStringLiteral("cache%1").arg(run));
        QDir().mkpath(cache);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        const double b = timeOneStart(QStringLiteral(TAVRIN_BARE_WINDOW_BIN), {}, environment).frame;
        const StartTimes homeTimes = timeOneStart(self, {QStringLiteral("--home")}, environment);
        const double h = homeTimes.frame;
        homeMain.append(homeTimes.main);
        if (b < 0 || h < 0) {
            std::fprintf(stderr, "run %d failed (bare %.1f, home %.1f)\n", run, b, h);
            return 1;
        }
        bare.append(b);
        home.append(h);
        std::printf("run %d: bare window %.1f ms, home screen %.1f ms\n", run + 1, b, h);
    }
    standin.terminate();
    standin.waitForFinished(3000);

    const double bareMedian = median(bare);
    const double homeMedian = median(home);
    std::printf("bare Qt window, first frame:       %.1f ms (median of %d)\n", bareMedian, Runs);
    std::printf("home screen with banner and tiles: %.1f ms (median of %d)\n", homeMedian, Runs);
    std::printf("  of which before main (loading the program and its libraries): %.1f ms\n", median(homeMain));
    std::printf("ratio: %.2f\n", homeMedian / bareMedian);
    return 0;
}

}

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--home")
        return runHome(argc, argv);
    return runComparison(QString::fromLocal8Bit(argv[0]));
}
