// Start-up of the shipped program against a bare Qt window of the same size.
//
//   tavrin_startup_bench [rounds]
//
// Against the stand-in service, for each display (offscreen, and Xvfb when it is installed) and
// each banner cache (cold: empty; warm: filled by an earlier start), runs both programs once per
// round in random order. A start is timed from just before the process starts to its reported
// frame: for the application, the banner's first slide image painted (TAVRIN_STARTUP_PROBE); for
// the bare window, its first frame. After the frame the process idles for a moment and its
// resident memory is read, then it is stopped.
#include "support/ProcessStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// Used when no round count is given on the command line.
constexpr int DefaultRounds = 20;
// How long each program keeps running after its reported frame before its resident memory is read,
// so the reading shows an idle process rather than one still starting.
constexpr int IdleMilliseconds = 800;

// Reads the monotonic clock in nanoseconds. The probed program's "painted <ns>" value is
// subtracted from this reading, so the difference is a duration only if the program reports on the
// same clock.
qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds are widened to 64 bits before the multiply; for example, 12 s and 500 ns give
    // 12000000500.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Outcome of one successful start; an unsuccessful one is an empty optional instead.
struct Start
{
    // Milliseconds from just before the process was started to its reported frame.
    double frameMs = 0;
    // Resident set size after the idle pause, in MiB.
    double residentMiB = 0;
};

// Reads the process's output until its "painted <ns>" line, then lets it idle and reads its memory.
std::optional<Start> timeOneStart(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard error is passed through to the bench's own, so only standard output is scanned for
    // the frame line.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Taken before start() so that process creation falls inside the measured time.
    const qint64 started = monotonicNanoseconds();
    process.start(program, {});
    QByteArray output;
    qint64 painted = -1;
    QElapsedTimer waited;
    waited.start();
    // Stops on the first frame line, after 60 s, or when the process has exited without reporting
    // one.
    while (painted < 0 && waited.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        // Waits at most 100 ms at a time, so the time limit and the process state are checked
        // regularly even when no output comes.
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        // The whole accumulated output is split again on each pass, so a line that arrived across
        // several reads is still seen; when several frame lines are present, the last one wins.
        for (const QByteArray &line : output.split('\n')) {
            // "painted " is eight characters, so mid(8) leaves just the number.
            if (line.startsWith("painted "))
                painted = line.mid(8).toLongLong();
        }
    }
    std::optional<Start> start;
    // A timeout or an early exit gives no figures, and the caller treats that as a failed round.
    if (painted >= 0) {
        QThread::msleep(IdleMilliseconds);
        // For example, a difference of 153200000 ns gives 153.2 ms, and a VmRSS of 81920 kB gives
        // 80.0 MiB.
        start = Start {double(painted - started) / 1e6, processStatusKilobytes("VmRSS:", QString::number(process.processId())) / 1024.0};
    }
    // Asks the process to stop and kills it only if it has not finished within five seconds, so
    // the next start does not overlap this one.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return start;
}

// Collects one measure across rounds and prints it as min / median / max.
struct Figures
{
    QList<double> values;

    void add(double value) { values.append(value); }
    QString text(const char *format) const
    {
        // Sorts a copy, so the stored values keep their round order.
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.isEmpty())
            return QStringLiteral("-");
        // The median is the element at size/2: of 20 values the 11th smallest, of 5 values the
        // 3rd. With no values, "-" is printed.
        return QString::asprintf(format, sorted.first()) + QStringLiteral(" / ") +
               QString::asprintf(format, sorted.at(sorted.size() / 2)) + QStringLiteral(" / ") +
               QString::asprintf(format, sorted.last());
    }
};

class StandinService
{
public:
    explicit StandinService(const QString &workFolder)
    {
        const QString portFile = workFolder + QStringLiteral("/port");
        m_process.start(QStringLiteral(TAVRIN_STANDIN_BIN),
                        {"--port", "0", "--port-file", portFile, "--data", QStringLiteral(TAVRIN_STANDIN_DATA_DIR)});
        QElapsedTimer waited;
        waited.start();
        // Waits until the file has content, since it can exist before the port has been written
        // into it.
        while (!QFile::exists(portFile) || QFile(portFile).size() == 0) {
            if (waited.elapsed() > 10000 || m_process.state() == QProcess::NotRunning)
                return;
            QThread::msleep(20);
        }
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly))
            m_base = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(file.readAll().trimmed());
    }
    // Stops the service when the bench ends, waiting up to three seconds.
    ~StandinService()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString base() const { return m_base; }

private:
    QProcess m_process;
    QString m_base;
};

// An X server of its own for the measurement; none when Xvfb is not installed.
class VirtualDisplay
{
public:
    // Tries only the first display number from 90 to 119 that has neither a socket nor a lock
    // file. If that Xvfb fails to start, fails to create its socket within five seconds, or exits,
    // the display stays empty and no other number is tried.
    VirtualDisplay()
    {
        for (int number = 90; number < 120; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_process.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!m_process.waitForStarted(3000))
                return;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 5000 && m_process.state() == QProcess::Running) {
                // The socket appearing is taken as the server being ready for clients.
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    m_display = QStringLiteral(":%1").arg(number);
                    return;
                }
                QThread::msleep(20);
            }
            return;
        }
    }
    ~VirtualDisplay()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// One measured configuration. The name labels the output and names its cache folders; coldCache
// chooses a fresh cache each round over one cache filled beforehand.
struct Setting
{
    QString name;
    QProcessEnvironment environment;
    bool coldCache = true;
};

// Prints one block of figures for a setting. Returns false on the first failed start, before
// anything is printed.
bool measure(const Setting &setting, int rounds, QTemporaryDir &work)
{
    Figures home, bare, ratio, homeMemory, bareMemory;
    QProcessEnvironment environment = setting.environment;
    // For example, "offscreen, warm cache-warm" inside the work folder.
    const QString warmCache = work.filePath(setting.name + QStringLiteral("-warm"));
    if (!setting.coldCache) {
        QDir().mkpath(warmCache);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), warmCache);
        // One untimed start of the application fills the warm cache. Its figures are discarded,
        // but a failure ends the setting.
        if (!timeOneStart(QStringLiteral(TAVRIN_APP_BIN), environment))
            return false;
    }
    for (int round = 0; round < rounds; ++round) {
        if (setting.coldCache) {
            // A new empty folder per round, such as "offscreen, cold cache-cold-3", shared by both
            // programs of that round.
            const QString cache = work.filePath(QStringLiteral("%1-cold-%2").arg(setting.name).arg(round));
            QDir().mkpath(cache);
            environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        }
        std::optional<Start> a;
        std::optional<Start> b;
        // The order is drawn per round, so any effect of running second is spread over both
        // programs.
        if (QRandomGenerator::global()->bounded(2) == 0) {
            a = timeOneStart(QStringLiteral(TAVRIN_APP_BIN), environment);
            b = timeOneStart(QStringLiteral(TAVRIN_BARE_WINDOW_BIN), environment);
        } else {
            b = timeOneStart(QStringLiteral(TAVRIN_BARE_WINDOW_BIN), environment);
            a = timeOneStart(QStringLiteral(TAVRIN_APP_BIN), environment);
        }
        if (!a || !b) {
            std::fprintf(stderr, "%s: round %d failed\n", qPrintable(setting.name), round + 1);
            return false;
        }
        home.add(a->frameMs);
        bare.add(b->frameMs);
        // Per-round ratio: an application frame of 300 ms against a bare frame of 100 ms gives
        // 3.00.
        ratio.add(a->frameMs / b->frameMs);
        homeMemory.add(a->residentMiB);
        bareMemory.add(b->residentMiB);
    }
    std::printf("%s (%d rounds; min / median / max)\n", qPrintable(setting.name), rounds);
    std::printf("  first slide painted, Tavrin:   %s ms\n", qPrintable(home.text("%.1f")));
    std::printf("  first frame, bare window:      %s ms\n", qPrintable(bare.text("%.1f")));
    std::printf("  ratio:                         %s\n", qPrintable(ratio.text("%.2f")));
    std::printf("  resident at idle, Tavrin:      %s MiB\n", qPrintable(homeMemory.text("%.1f")));
    std::printf("  resident at idle, bare window: %s MiB\n", qPrintable(bareMemory.text("%.1f")));
    std::fflush(stdout);
    return true;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // A numeric argument sets the rounds. Anything unparsable gives 0, which is raised to 1, as
    // are zero and negative values.
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultRounds;
    // Holds the port file, every cache folder and the runtime folder, and is removed with all of
    // them when main returns.
    QTemporaryDir work;
    StandinService service(work.path());
    if (service.base().isEmpty()) {
        std::fprintf(stderr, "the stand-in service did not start\n");
        return 1;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVRIN_STARTUP_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TAVRIN_WEB_DOMAIN_NAME"), service.base());
    environment.insert(QStringLiteral("TAVRIN_CONNECTION_TEST_HOST"), QStringLiteral("127.0.0.1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());

    QList<Setting> settings;
    QProcessEnvironment offscreen = environment;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    settings.append({QStringLiteral("offscreen, cold cache"), offscreen, true});
    settings.append({QStringLiteral("offscreen, warm cache"), offscreen, false});

    // Kept alive until main returns, so one Xvfb serves both Xvfb settings.
    VirtualDisplay display;
    if (display.display().isEmpty()) {
        std::printf("Xvfb is not available: measuring offscreen only\n");
    } else {
        QProcessEnvironment xvfb = environment;
        xvfb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        xvfb.insert(QStringLiteral("DISPLAY"), display.display());
        settings.append({QStringLiteral("Xvfb, cold cache"), xvfb, true});
        settings.append({QStringLiteral("Xvfb, warm cache"), xvfb, false});
    }
    // Settings run in order: offscreen cold, offscreen warm, then the Xvfb pair. The first failure
    // ends the bench with status 1.
    for (const Setting &setting : settings) {
        if (!measure(setting, rounds, work))
            return 1;
    }
    return 0;
}
