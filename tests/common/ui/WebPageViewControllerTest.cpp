#include "common/ui/WebPageViewController.h"
#include "platform/views/BrowserView.h"
#include "platform/core/SystemLog.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QPointer>
#include <QTcpServer>
#include <memory>

namespace {

const QString kWitness = QStringLiteral("/witness");

class WebPageViewControllerTest : public ScreenFixture
{
protected:
    void releaseScreens() override { page.reset(); }

    std::shared_ptr<WebPageViewController> open(const QString &url)
    {
        page = std::make_shared<WebPageViewController>();
        page->setUrl(url);
        return push(page, QStringLiteral("头条新闻"));
    }

    // A loopback port with nothing listening on it.
    static quint16 refusedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Loads a page of the service in a browser of its own, which logs nothing, and waits until it
    // has loaded: a page the screen started loading before would have reported by then.
    ::testing::AssertionResult loadALaterPage()
    {
        service().reply(kWitness, StandinReply::html("<html><body>later</body></html>"));
        QWidget holder;
        auto *later = new BrowserView(&holder);
        bool loaded = false;
        QObject::connect(later, &BrowserView::loadFinished, &holder, [&loaded] { loaded = true; });
        later->load(QUrl(url(kWitness)));
        if (waitUntil([&loaded] { return loaded; }, 30000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the later page never loaded";
    }

    std::shared_ptr<WebPageViewController> page;
};

TEST_F(WebPageViewControllerTest, LoadsTheServicePageAsGivenAndLogsFinish)
{
    service().reply(QStringLiteral("/phone/vemo/show"),
                    StandinReply::html(QStringLiteral("<html><body style=\"background:#ff0000\"><h1>春运交通安全提示</h1></body></html>").toUtf8()));
    // The address is used as given: its escapes are not encoded again.
    const QString target = QStringLiteral("/phone/vemo/show?catid=65&id=%E4%B8%AD15701");
    SystemLog::Capture log;
    open(url(target));

    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("finish")); }, 30000)) << log.lines().join(u'\n').toStdString();
    ASSERT_EQ(service().requestsTo(QStringLiteral("/phone/vemo/show")).size(), 1);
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
    open(QStringLiteral("http://[::1"));
    ASSERT_TRUE(loadALaterPage());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    // Only the later page (and its icon) asked the service for anything.
    for (const StandinRequest &request : service().requests())
        EXPECT_TRUE(request.path == kWitness.toUtf8() || request.path == "/favicon.ico") << request.target.toStdString();
}

TEST_F(WebPageViewControllerTest, AScreenClosedWhileItsPageLoadsIsNotCalledBack)
{
    HeldReply held;
    service().handle(QStringLiteral("/phone/vemo/show"), held.handler(StandinReply::html("<html><body>late</body></html>")));
    SystemLog::Capture log;
    open(url(QStringLiteral("/phone/vemo/show?catid=1&id=2")));
    ASSERT_TRUE(held.waitForArrivals(1, 30000));
    QPointer<BrowserView> browser = page->webView();
    ASSERT_TRUE(UiDriver::tapBack());
    ASSERT_TRUE(waitOnTop(root));
    ASSERT_TRUE(waitForTransition());
    page.reset();
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_TRUE(browser.isNull());
    // The page's reply comes now, to a screen that is gone.
    held.release();
    ASSERT_TRUE(loadALaterPage());
    EXPECT_FALSE(log.contains(QStringLiteral("finish")));
}

}
