#include "platform/navigation/ApplicationRun.h"
#include "platform/interface/InterfaceOutlets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Caches, data and the home folder of this test process live in a folder of its own.
void useTemporaryHome(const QTemporaryDir &home)
{
    const QString root = home.path();
    for (const char *sub : {"cache", "data", "config", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tavrin-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    useTemporaryHome(home);

    QApplication application(argc, argv);
    // The tests' own version, so that no test passes on the program's by chance.
    ApplicationRun::configure(&application, {QStringLiteral("Tavrin"), QStringLiteral("0.0.0"), QStringLiteral("0")});

    ::testing::InitGoogleTest(&argc, argv);
    // An interface file that lacks what its screen names fails the test that built the screen.
    InterfaceOutlets::setFaultHandler([](const QString &report) { ADD_FAILURE() << report.toStdString(); });
    const int result = RUN_ALL_TESTS();

    ApplicationRun::shutDown();
    return result;
}
