#include "support/FastClock.h"
#include "support/ScopedEnvironment.h"
#include "support/WaitUntil.h"

#include "platform/navigation/Application.h"
#include "platform/core/Dialler.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemLog.h"
#include "platform/core/TimeScale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SettingsTest, EnvironmentNamesAreUpperSnakeCase)
{
    // Each capital letter starts a new underscore-separated word: appApiDomainName gives
    // APP_API_DOMAIN_NAME after the prefix.
    const std::pair<const char *, const char *> cases[] = {
        {"webDomainName", "TAVRIN_WEB_DOMAIN_NAME"},
        {"appApiDomainName", "TAVRIN_APP_API_DOMAIN_NAME"},
        {"signDigitRule", "TAVRIN_SIGN_DIGIT_RULE"},
        {"displayMode", "TAVRIN_DISPLAY_MODE"},
        {"plain", "TAVRIN_PLAIN"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(Settings::environmentName(name), QByteArray(expected)) << name;
}

TEST(SettingsTest, TheEnvironmentOverridesTheDefaultOnEveryRead)
{
    EXPECT_EQ(Settings::value("someSetting", QStringLiteral("default")), QStringLiteral("default"));
    {
        ScopedEnvironment env("TAVRIN_SOME_SETTING", "从环境");
        EXPECT_EQ(Settings::value("someSetting", QStringLiteral("default")), QStringLiteral("从环境"));
    }
    // The default returns once the variable is restored, so no value is cached between reads.
    EXPECT_EQ(Settings::value("someSetting", QStringLiteral("default")), QStringLiteral("default"));
}

TEST(SystemLogTest, CaptureSeesTheLinesWrittenWhileItLives)
{
    SystemLog::write(QStringLiteral("before"));
    std::unique_ptr<SystemLog::Capture> capture = std::make_unique<SystemLog::Capture>();
    SystemLog::write(QStringLiteral("post:a=1"));
    {
        // A nested capture gets only what was written during its own life, while the outer capture
        // still sees those lines too.
        SystemLog::Capture inner;
        SystemLog::write(QStringLiteral("手机号 138"));
        EXPECT_EQ(inner.lines(), QStringList({QStringLiteral("手机号 138")}));
    }
    EXPECT_EQ(capture->lines(), QStringList({QStringLiteral("post:a=1"), QStringLiteral("手机号 138")}));
    EXPECT_TRUE(capture->contains(QStringLiteral("a=1")));
    // Lines written before a capture exists never reach it.
    EXPECT_FALSE(capture->contains(QStringLiteral("before")));
}

TEST(RunLoopTest, DelayedCallsRunLaterOnTheMainThreadUnlessTheirContextIsGone)
{
    QElapsedTimer clock;
    clock.start();
    qint64 ranAfter = -1;
    auto context = std::make_unique<QObject>();
    RunLoop::performAfterDelay(0.1, context.get(), [&] { ranAfter = clock.elapsed(); });
    EXPECT_EQ(ranAfter, -1);
    ASSERT_TRUE(waitUntil([&] { return ranAfter >= 0; }));
    // A 100 ms delay, checked with 10 ms of slack.
    EXPECT_GE(ranAfter, 90);

    // A held object is released once the call is dropped with its context.
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    bool ran = false;
    // After the reset, the lambda's copy of held is its last owner, so watch expiring when the
    // context goes shows that the dropped call was destroyed at once.
    RunLoop::performAfterDelay(0.05, context.get(), [&ran, held] { ran = true; });
    held.reset();
    EXPECT_FALSE(watch.expired());
    context.reset();
    EXPECT_TRUE(watch.expired());
    // A call of the same delay asked for later has run: the dropped one would have run first.
    bool laterRan = false;
    // A null context still lets the call run.
    RunLoop::performAfterDelay(0.05, nullptr, [&laterRan] { laterRan = true; });
    ASSERT_TRUE(waitUntil([&laterRan] { return laterRan; }));
    EXPECT_FALSE(ran);
}

TEST(RunLoopTest, WorkRunsOnAWorkerAndItsResultReachesOnlyALiveCallOnTheMainThread)
{
    QObject context;
    bool workedOffMain = false;
    bool ranOnMain = false;
    QStringList delivered;
    RunLoop::performAfterWork<QStringList>(
        &context,
        [&workedOffMain] {
            workedOffMain = QThread::currentThread() != QCoreApplication::instance()->thread();
            return QStringList{QStringLiteral("a"), QStringLiteral("b")};
        },
        [&](QStringList &&result) {
            ranOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            delivered = std::move(result);
        });
    // The call counts as pending from scheduling until its result is delivered.
    EXPECT_EQ(RunLoop::pendingCount(), 1);
    ASSERT_TRUE(waitUntil([] { return RunLoop::pendingCount() == 0; }));
    EXPECT_TRUE(workedOffMain);
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(delivered, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // The call goes while its work runs, with its context or with every pending call; what it
    // held goes then, on the main thread, and the finished work reaches nobody.
    struct Held
    {
        std::atomic<bool> *destroyedOffMain;
        ~Held()
        {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                *destroyedOffMain = true;
        }
    };
    for (const bool withContext : {true, false}) {
        SCOPED_TRACE(withContext ? "context destroyed" : "every call dropped");
        std::atomic<bool> destroyedOffMain = false;
        std::atomic<bool> working = false;
        std::promise<void> goOn;
        std::shared_future<void> mayFinish = goOn.get_future().share();
        int calls = 0;
        // Held notes whether its destructor ever runs off the main thread; after the reset, the
        // result callback is its only owner.
        auto held = std::make_shared<Held>(Held{&destroyedOffMain});
        const std::weak_ptr<Held> watch = held;
        auto owner = std::make_unique<QObject>();
        RunLoop::performAfterWork<int>(
            owner.get(),
            [&working, mayFinish] {
                working = true;
                mayFinish.wait();
                return 1;
            },
            [held, &calls](int &&) { ++calls; });
        held.reset();
        ASSERT_TRUE(waitUntil([&] { return working.load(); }));
        if (withContext)
            owner.reset();
        else
            RunLoop::cancelAll();
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(RunLoop::pendingCount(), 0);
        // The work is unblocked only after cancelling, so its result comes too late to be
        // delivered.
        goOn.set_value();
        // Once the worker is done, what it handed to the main thread has arrived there.
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_TRUE(waitForPostedEvents());
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(destroyedOffMain);
    }
}

TEST(RunLoopTest, AFasterClockShortensDelaysAndOnlyWhileItLasts)
{
    QElapsedTimer clock;
    bool ran = false;
    {
        FastClock fast(0.1);
        // At factor 0.1, 10 seconds scale to 10 × 1000 × 0.1 = 1000 ms; negative seconds give 0.
        EXPECT_EQ(TimeScale::milliseconds(10), 1000);
        EXPECT_EQ(TimeScale::milliseconds(-1), 0);
        clock.start();
        // 3 s scales to 300 ms; unscaled, the 2000 ms wait would fail, and 280 leaves 20 ms of
        // slack.
        RunLoop::performAfterDelay(3.0, nullptr, [&ran] { ran = true; });
        ASSERT_TRUE(waitUntil([&ran] { return ran; }, 2000));
        EXPECT_GE(clock.elapsed(), 280);
    }
    // Leaving the scope restores factor 1, so 0.35 s is 350 ms again.
    EXPECT_EQ(TimeScale::factor(), 1.0);
    EXPECT_EQ(TimeScale::milliseconds(0.35), 350);
}

TEST(RunLoopTest, RepeatingTimersRunUntilStopped)
{
    QObject context;
    int ticks = 0;
    QTimer *timer = RunLoop::scheduledTimer(0.01, &context, [&] { ++ticks; });
    ASSERT_TRUE(waitUntil([&] { return ticks >= 3; }));
    // scheduledTimer returns the QTimer itself, so stopping that timer is how a repeating call
    // ends.
    timer->stop();
    const int stoppedAt = ticks;
    // Another timer of the same rate ticks on meanwhile; the stopped one would have too.
    QObject otherContext;
    int otherTicks = 0;
    RunLoop::scheduledTimer(0.01, &otherContext, [&] { ++otherTicks; });
    ASSERT_TRUE(waitUntil([&] { return otherTicks >= 3; }));
    // Three ticks of the other timer gave the stopped one time for more ticks, which it did not
    // take.
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(ApplicationTest, PhoneAddressesGoToTheDialler)
{
    // Both records are cleared, so only this test's calls are checked.
    Dialler::clear();
    Application::clearOpenedUrls();
    EXPECT_TRUE(Application::openURL(QStringLiteral("tel://110")));
    EXPECT_TRUE(Application::openURL(QStringLiteral("tel://0311-86915000")));
    EXPECT_TRUE(Application::openURL(QUrl(QStringLiteral("tel://13800138000"))));
    EXPECT_FALSE(Application::openURL(QStringLiteral("tel://")));
    EXPECT_EQ(Dialler::dialledNumbers(),
              QStringList({QStringLiteral("110"), QStringLiteral("0311-86915000"), QStringLiteral("13800138000")}));

    EXPECT_TRUE(Application::openURL(QStringLiteral("http://127.0.0.1/page.html")));
    // The http address is opened and recorded but not dialled.
    EXPECT_EQ(Dialler::dialledNumbers().size(), 3);
    EXPECT_EQ(Application::openedUrls().last(), QStringLiteral("http://127.0.0.1/page.html"));
}

}
