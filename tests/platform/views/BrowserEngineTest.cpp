#include "platform/views/private/BrowserEngine.h"
#include "platform/views/BrowserView.h"
#include "platform/views/BrowserEnginePlugin.h"
#include "platform/core/SystemLog.h"
#include "support/MainThreadCost.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QOpenGLContext>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The dynamic loader lists what a program loads at start, without running it.
TEST(BrowserEngineTest, AProgramStartsWithoutTheBrowserEngineLibraries)
{
    QProcess trace;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    trace.setProcessEnvironment(environment);
    trace.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(trace.waitForFinished(30000));
    const QByteArray loaded = trace.readAllStandardOutput();
    ASSERT_TRUE(loaded.contains("libQt6Widgets")) << loaded.toStdString();
    EXPECT_FALSE(loaded.contains("WebEngine")) << loaded.toStdString();
}

// Runs one of the cases below in a process of its own, where nothing of the engine is loaded yet
// (the cases of this one load it), with this run's environment; they are disabled in this run.
QByteArray runInAFreshProcess(const char *testCase, int *exitCode)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=%1").arg(QLatin1String(testCase))});
    const bool ended = run.waitForFinished(180000);
    if (!ended)
        run.kill();
    *exitCode = ended && run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    return run.readAll();
}

// Loaded ahead, the engine's libraries cost the first page's main thread nothing, and the engine
// loaded off the main thread shows pages.
TEST(BrowserEnginePreloadTest, DISABLED_LoadsTheEngineOffTheMainThread)
{
    BrowserEngine engine(BrowserEngine::shared().moduleFile());
    engine.preload();
    ASSERT_TRUE(waitUntil([&] { return !engine.isPreloading(); }, 120000));
    EXPECT_TRUE(QLibrary(engine.moduleFile()).isLoaded());
    // The engine's libraries look for a context to share as they load; it is set through a hook Qt
    // does not publish. Should the hook change, the engine would warn and start without one.
    ASSERT_NE(QOpenGLContext::globalShareContext(), nullptr);

    MainThreadCost cost;
    BrowserEnginePlugin *plugin = nullptr;
    QTimer::singleShot(0, qApp, [&] { plugin = engine.plugin(); });
    ASSERT_TRUE(waitUntil([&] { return plugin != nullptr; }, 60000)) << engine.errorString().toStdString();
    EXPECT_LT(cost.longestStallMs(), 50) << cost.summary().toStdString();

    QWidget window;
    window.resize(320, 568);
    window.show();
    auto *view = new BrowserView(engine, &window);
    view->setGeometry(window.rect());
    bool finished = false;
    QObject::connect(view, &BrowserView::loadFinished, &window, [&] { finished = true; });
    view->load(QUrl(QStringLiteral("data:text/html,<html><body>page</body></html>")));
    EXPECT_TRUE(waitUntil([&] { return finished; }, 60000));
}

// The program may end while the engine is still loading, before any page opened.
TEST(BrowserEnginePreloadTest, DISABLED_AProgramEndingWhileTheEngineLoadsEndsCleanly)
{
    BrowserView::preloadEngine();
    EXPECT_TRUE(BrowserEngine::shared().isPreloading());
}

TEST(BrowserEnginePreloadTest, InAFreshProcess)
{
    for (const char *testCase : {"BrowserEnginePreloadTest.DISABLED_LoadsTheEngineOffTheMainThread",
                                 "BrowserEnginePreloadTest.DISABLED_AProgramEndingWhileTheEngineLoadsEndsCleanly"}) {
        int exitCode = -1;
        const QByteArray output = runInAFreshProcess(testCase, &exitCode);
        EXPECT_EQ(exitCode, 0) << testCase << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << testCase << "\n" << output.toStdString();
        EXPECT_FALSE(output.contains("Sanitizer")) << testCase << "\n" << output.toStdString();
    }
}

struct UnusableModule
{
    const char *name;
    std::function<QString(const QTemporaryDir &)> file;
};

class BrowserEngineUnusableModuleTest : public testing::TestWithParam<UnusableModule>
{
};

// Without its engine a browser view stays empty, says why in the log and reports no load.
TEST_P(BrowserEngineUnusableModuleTest, LeavesTheViewEmptyAndLogsWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = GetParam().file(dir);
    BrowserEngine engine(file);
    EXPECT_EQ(engine.plugin(), nullptr);
    EXPECT_TRUE(engine.errorString().contains(file)) << engine.errorString().toStdString();

    SystemLog::Capture log;
    QWidget window;
    auto *view = new BrowserView(engine, &window);
    int reports = 0;
    QObject::connect(view, &BrowserView::loadFinished, &window, [&] { ++reports; });
    QObject::connect(view, &BrowserView::loadFailed, &window, [&](const QString &) { ++reports; });
    view->load(QUrl(QStringLiteral("http://127.0.0.1:1/phone/vemo/show?catid=1&id=2")));
    window.show();
    // Whatever the load queued has run: a view without an engine has nothing that reports later.
    spinEventLoop();

    EXPECT_FALSE(view->hasEngine());
    EXPECT_TRUE(view->findChildren<QWidget *>().isEmpty());
    EXPECT_TRUE(view->url().isEmpty());
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(log.lines(), QStringList{engine.errorString()});
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrowserEngineUnusableModuleTest,
    testing::Values(
        UnusableModule{"Missing", [](const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("tavrin_browser.so")); }},
        UnusableModule{"NotALibrary",
                       [](const QTemporaryDir &dir) {
                           const QString path = dir.filePath(QStringLiteral("tavrin_browser.so"));
                           QFile file(path);
                           file.open(QIODevice::WriteOnly);
                           file.write("not a library\n");
                           return path;
                       }},
        UnusableModule{"AnotherKindOfPlugin",
                       [](const QTemporaryDir &) -> QString {
                           return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
                       }}),
    [](const testing::TestParamInfo<UnusableModule> &param) { return std::string(param.param.name); });

}
