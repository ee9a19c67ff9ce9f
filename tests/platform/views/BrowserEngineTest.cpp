#include "platform/views/private/BrowserEngine.h"
#include "platform/views/BrowserView.h"
#include "platform/views/BrowserEnginePlugin.h"
#include "platform/core/SystemLog.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QOpenGLContext>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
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

// The engine's libraries look for a context to share as they load; it is set through a hook Qt
// does not publish. Should the hook change, the engine would warn and start without one.
TEST(BrowserEngineTest, TheEngineLoadsWithAContextToShare)
{
    BrowserEngine &engine = BrowserEngine::shared();
    ASSERT_NE(engine.plugin(), nullptr) << engine.errorString().toStdString();
    EXPECT_TRUE(QLibrary(engine.moduleFile()).isLoaded());
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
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
