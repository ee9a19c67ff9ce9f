#include "common/WebPageViewController.h"
#include "platform/BrowserView.h"
#include "platform/SystemLog.h"
#include "support/ScreenHost.h"
#include "support/ServiceFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QPointer>
#include <QTcpServer>
#include <memory>

namespace {

class WebPageViewControllerTest : public ServiceFixture
{
protected:
    void TearDown() override
    {
        // The host is released first and the event loop runs briefly, so pending events of the
        // closed screen are processed before the service stops.
        host.reset();
        spinEventLoop(50);
        ServiceFixture::TearDown();
    }

    std::shared_ptr<WebPageViewController> open(const QString &url)
    {
        page = std::make_shared<WebPageViewController>();
        page->setTitle(QStringLiteral("头条新闻"));
        page->setUrl(url);
        host = std::make_unique<ScreenHost>(page);
        return page;
    }

    // A loopback port with nothing listening on it.
    static quint16 refusedPort()
    {
        // Port 0 lets the system pick a free port. The server closes when probe leaves scope,
        // leaving that port with no listener.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    std::shared_ptr<WebPageViewController> page;
    std::unique_ptr<ScreenHost> host;
};

TEST_F(WebPageViewControllerTest, LoadsTheServicePageAsGivenAndLogsFinish)
{
    service().reply(QStringLiteral("/phone/vemo/show"),
                    StandinReply::html(QStringLiteral("<html><body style=\"background:#ff0000\"><h1>春运交通安全提示</h1></body></html>").toUtf8()));
    // The address is used as given: its escapes are not encoded again.
    const QString target = QStringLiteral("/phone/vemo/show?catid=65&id=%E4%B8%AD15701");
    SystemLog::Capture log;
    open(url(target));

    // The page has loaded when "finish" is logged; on timeout, the captured lines are printed.
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("finish")); }, 30000)) << log.lines().join('\n').toStdString();
    ASSERT_EQ(service().requestsTo(QStringLiteral("/phone/vemo/show")).size(), 1);
    // The bytes received match the given target exactly, so "%E4%B8%AD" was not escaped a second
    // time into "%25E4...".
    EXPECT_EQ(service().requestsTo(QStringLiteral("/phone/vemo/show")).first().target, target.toUtf8());

    BrowserView *browser = page->webView();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->hasEngine());
    EXPECT_EQ(browser->url().toString(QUrl::FullyEncoded), url(target));
    EXPECT_TRUE(page->view()->isAncestorOf(browser));
    EXPECT_TRUE(browser->isVisible());
    // The browser fills the screen below the bar.
    EXPECT_EQ(browser->width(), page->view()->width());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    // The engine draws without GL contexts shared from start-up: the page's colour reaches its view,
    // which lives in a native window of its own, embedded in the browser.
    const auto pageColourShown = [&] {
        QWidget *pageView = nullptr;
        for (QWidget *topLevel : QApplication::topLevelWidgets()) {
            if (auto *found = topLevel->findChild<QWidget *>(QStringLiteral("browserPage")))
                pageView = found;
        }
        const QImage frame = pageView ? pageView->grab().toImage() : QImage();
        return !frame.isNull() && frame.pixelColor(frame.width() / 2, frame.height() - 10) == QColor(0xff, 0, 0);
    };
    EXPECT_TRUE(waitUntil(pageColourShown, 30000));
}

TEST_F(WebPageViewControllerTest, ARefusedAddressLogsItsFailureAndShowsNoMessage)
{
    SystemLog::Capture log;
    open(QStringLiteral("http://127.0.0.1:%1/phone/vemo/show?catid=1&id=2").arg(refusedPort()));
    // A refused connection still logs one line, and that line is not the success word.
    ASSERT_TRUE(waitUntil([&] { return !log.lines().isEmpty(); }, 30000));
    const QString line = log.lines().first();
    EXPECT_NE(line, QStringLiteral("finish"));
    EXPECT_FALSE(line.isEmpty());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("头条新闻"));
}

TEST_F(WebPageViewControllerTest, AnAddressThatCannotBeParsedLoadsNothing)
{
    SystemLog::Capture log;
    // The unclosed bracket makes the address unparsable; half a second is allowed for any load to
    // show up in the log or at the service.
    open(QStringLiteral("http://[::1"));
    spinEventLoop(500);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(service().requests().isEmpty());
}

TEST_F(WebPageViewControllerTest, AScreenClosedWhileItsPageLoadsIsNotCalledBack)
{
    StandinReply slow = StandinReply::html("<html><body>late</body></html>");
    // The reply is held back 800 ms so the screen can be closed while the page is loading.
    slow.delayMs = 800;
    service().reply(QStringLiteral("/phone/vemo/show"), slow);
    SystemLog::Capture log;
    open(url(QStringLiteral("/phone/vemo/show?catid=1&id=2")));
    ASSERT_TRUE(waitUntil([&] { return !service().requests().isEmpty(); }, 30000));
    // A guarded pointer, so the test can see that the browser was deleted rather than hold a
    // dangling pointer.
    QPointer<BrowserView> browser = page->webView();
    host.reset();
    page.reset();
    EXPECT_TRUE(browser.isNull());
    // Longer than the 800 ms delay, so the reply has had time to arrive at a closed screen.
    spinEventLoop(1200);
    EXPECT_FALSE(log.contains(QStringLiteral("finish")));
}

}
