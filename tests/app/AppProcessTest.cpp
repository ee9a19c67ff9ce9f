#include "support/HeldReply.h"
#include "support/ServiceFixture.h"

#include "support/WaitUntil.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

class AppProcessTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        service().reply(QStringLiteral("/phone/vemo/getSlide"), 200, R"({"status":1,"xx":[]})");
        // Neither the list's first load nor the large replies come before the window closes.
        service().handle(QStringLiteral("/large"), held.handler(StandinReply::json(QByteArray(4 * 1024 * 1024, 'x'))));
        service().handle(QStringLiteral("/phone/vemo/content"), held.handler(StandinReply::json(R"({"status":0})")));
    }

    void TearDown() override
    {
        held.releaseAll();
        ServiceFixture::TearDown();
    }

    // Requests of the given path that have reached the stand-in.
    int arrivedAt(const QByteArray &path) const
    {
        int count = 0;
        for (int i = 0; i < held.arrived(); ++i)
            count += held.request(i).path == path ? 1 : 0;
        return count;
    }

    HeldReply held;
};

// The probe is the shipped program's run (AppMain::run) with work pending when its window closes.
TEST_F(AppProcessTest, TheShippedStartUpNamesItsVersionAndClosingWithWorkPendingEndsCleanly)
{
    QProcess app;
    app.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    app.start(QStringLiteral(TAVRIN_SHUTDOWN_PROBE_BIN), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    const bool pending = waitUntil([&] { return arrivedAt("/large") >= 1; }, 60000);
    app.write("close\n");
    app.closeWriteChannel();
    const bool ended = app.waitForFinished(90000);
    if (!ended)
        app.kill();
    const QByteArray errors = app.readAllStandardError();
    ASSERT_TRUE(ended) << "the program never exited";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    EXPECT_TRUE(pending) << "the requests never reached the stand-in";

    ASSERT_TRUE(service().waitForRequests(1));
    const StandinRequest slides = service().requestsTo(QStringLiteral("/phone/vemo/getSlide")).value(0);
    const QString agent = QString::fromUtf8(slides.header("User-Agent"));
    EXPECT_TRUE(agent.startsWith(QStringLiteral("Tavrin " TAVRIN_SHORT_VERSION " rv:" TAVRIN_BUILD_NUMBER " (")))
        << agent.toStdString();
    EXPECT_GE(service().requestsTo(QStringLiteral("/large")).size(), 1);
}

// The browser engine's libraries hold tens of MiB: a run that opens no web page loads none of them,
// whatever the user presses.
TEST_F(AppProcessTest, AListScreenTappedLoadsNoPartOfTheBrowserEngine)
{
    QProcess app;
    app.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    app.start(QStringLiteral(TAVRIN_LIST_SCREEN_PROBE_BIN), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    const bool ended = app.waitForFinished(90000);
    if (!ended)
        app.kill();
    const QByteArray output = app.readAllStandardOutput();
    const QByteArray errors = app.readAllStandardError();
    ASSERT_TRUE(ended) << "the program never exited\n" << errors.toStdString();
    EXPECT_EQ(app.exitCode(), 0) << errors.toStdString();
    ASSERT_TRUE(output.contains("tapped ")) << output.toStdString() << errors.toStdString();
    EXPECT_TRUE(output.contains("no browser engine mapped")) << output.toStdString();
}

} // namespace
