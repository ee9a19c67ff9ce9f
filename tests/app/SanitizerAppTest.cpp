#include "support/ServiceFixture.h"
#include "support/VirtualDisplay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What scripts/test asks of the sanitizers, without its suppressions file: the program must be
// judged by the defaults built into it, as when a developer runs it by hand.
QProcessEnvironment withScriptOptions(QProcessEnvironment environment)
{
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1:abort_on_error=0:strict_string_checks=1"));
    environment.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("print_stacktrace=1:halt_on_error=1"));
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    return environment;
}

void stop(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
}

class SanitizerAppTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        const QString slides = QStringLiteral(R"({"status":1,"xx":[{"title":"t","thumb":"%1","catid":66,"id":"1"}]})")
                                   .arg(url(QStringLiteral("/slides/1.png")));
        service().reply(QStringLiteral("/phone/vemo/getSlide"), 200, slides.toUtf8());
        QFile image(QStringLiteral(TAVRIN_STANDIN_DATA_DIR "/slides/images/1.png"));
        image.open(QIODevice::ReadOnly);
        StandinReply png = StandinReply::json(image.readAll());
        png.contentType = "image/png";
        service().reply(QStringLiteral("/slides/1.png"), png);
        service().reply(QStringLiteral("/phone/vemo/show"), StandinReply::html("<html><body><h1>news</h1></body></html>"));
    }
};

// The engine frees objects with a mismatched size when a page closes, and Qt's QML library keeps a
// block to the end; neither may stop the program or fail its exit.
TEST_F(SanitizerAppTest, TheProgramOpensAndClosesAWebPageAndEndsClean)
{
    QProcess app;
    app.setProcessEnvironment(withScriptOptions(QProcessEnvironment::systemEnvironment()));
    app.start(QStringLiteral(TAVRIN_WEBPAGE_PROBE_BIN), {url(QStringLiteral("/phone/vemo/show?catid=1&id=2"))});
    ASSERT_TRUE(app.waitForStarted(10000));
    const bool ended = app.waitForFinished(120000);
    if (!ended)
        app.kill();
    const QByteArray errors = app.readAllStandardError();
    ASSERT_TRUE(ended) << "the program never exited\n" << errors.toStdString();
    EXPECT_TRUE(app.readAllStandardOutput().contains("page closed")) << errors.toStdString();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    EXPECT_EQ(service().requestsTo(QStringLiteral("/phone/vemo/show")).size(), 1);
}

// On an X display the keyboard library is read at start, under the strictest string checks; the
// banner's first slide painted shows the program started.
TEST_F(SanitizerAppTest, TheShippedProgramStartsOnAnXDisplay)
{
    VirtualDisplay display;
    if (display.display().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcessEnvironment environment = withScriptOptions(display.environment());
    environment.insert(QStringLiteral("TAVRIN_STARTUP_PROBE"), QStringLiteral("1"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(TAVRIN_APP_BIN), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("painted ") && waited.elapsed() < 120000 && app.state() == QProcess::Running) {
        app.waitForReadyRead(1000);
        output += app.readAllStandardOutput();
    }
    const bool painted = output.contains("painted ");
    const bool running = app.state() == QProcess::Running;
    stop(app);
    const QByteArray errors = app.readAllStandardError();
    EXPECT_TRUE(painted) << errors.toStdString();
    EXPECT_TRUE(running) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
}

}
