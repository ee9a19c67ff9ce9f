#include "StandinService.h"
#include "platform/core/ApplicationTranslations.h"
#include "platform/network/UrlConnection.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char ChildVariable[] = "TAVRIN_TRANSLATIONS_CHILD";

struct Failure final : UrlConnectionDelegate
{
    QString description;
    bool ended = false;

    void didReceiveResponse(UrlConnection *) override {}
    void didReceiveData(UrlConnection *, const QByteArray &) override {}
    void didFailWithError(UrlConnection *, const QString &text) override { description = text, ended = true; }
    void connectionDidFinishLoading(UrlConnection *) override { ended = true; }
};

// In the child: what the application installs at start for the system's language, then the
// description of a refused connection as the failure alert would show it.
void describeARefusedConnection()
{
    ASSERT_TRUE(ApplicationTranslations::install(QCoreApplication::instance()));
    StandinService stopped;
    ASSERT_TRUE(stopped.start(0));
    const QUrl refused(stopped.baseUrl() + QStringLiteral("/phone/vemo_service/type?type=jcbs"));
    stopped.stop();
    auto failure = std::make_shared<Failure>();
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(refused), failure);
    ASSERT_TRUE(waitUntil([&] { return failure->ended; }, 10000));
    std::printf("description: %s\n", failure->description.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

// The system's language is read once per process, so the check runs in a child of this test
// binary started with a Chinese system's environment.
TEST(TranslationsTest, AChineseSystemDescribesARefusedConnectionInChinese)
{
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        describeARefusedConnection();
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TranslationsTest.AChineseSystemDescribesARefusedConnectionInChinese")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString() << child.readAllStandardError().toStdString();
    const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("description: (.*)")).match(output);
    ASSERT_TRUE(line.hasMatch()) << output.toStdString();
    EXPECT_EQ(line.captured(1).trimmed(), QStringLiteral("连接被拒绝"));
}
