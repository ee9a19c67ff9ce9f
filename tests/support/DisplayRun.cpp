/*
 * Reruns this test program on a private X display under a gtest filter and reports how it ended.
 * runCasesOnADisplay skips the run when the program already uses the xcb platform or no virtual
 * display can be started. Otherwise it starts the program again with the display's environment and
 * leak checking turned off, and collects its merged output. DisplayRun::passed then looks in that
 * output for gtest's summary line.
 */
#include "support/DisplayRun.h"

#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

bool DisplayRun::passed(int count) const
{
    // For a count of 1 the summary reads "[  PASSED  ] 1 test.", and for 3 it reads "[  PASSED  ]
    // 3 tests.", so only an exact count matches.
    const QByteArray summary = "[  PASSED  ] " + QByteArray::number(count) + (count == 1 ? " test." : " tests.");
    return ended && exitCode == 0 && output.contains(summary);
}

DisplayRun runCasesOnADisplay(const QString &filter)
{
    DisplayRun run;
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        run.skipped = QStringLiteral("this run is on an X display already");
        return run;
    }
    VirtualDisplay display;
    if (display.display().isEmpty()) {
        run.skipped = QStringLiteral("Xvfb is not installed");
        return run;
    }
    QProcessEnvironment environment = display.environment();
    const QString asanOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asanOptions.isEmpty() ? QString() : asanOptions + u':') + QStringLiteral("detect_leaks=0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    run.ended = process.waitForFinished(180000);
    if (!run.ended)
        process.kill();
    run.exitCode = process.exitCode();
    run.output = process.readAll();
    return run;
}
