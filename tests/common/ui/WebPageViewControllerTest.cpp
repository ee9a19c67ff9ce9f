#include "common/ui/WebPageViewController.h"
#include "platform/views/BrowserView.h"
#include "platform/core/SystemLog.h"
#include "platform/navigation/Window.h"
#include "support/DisplayRun.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTcpServer>
#include <QWindow>
#include <memory>

namespace {

const QString kWitness = QStringLiteral("/witness");
const QColor kBlue(0, 0, 0xff);

QWidget *transition()
{
    Window *window = Window::keyWindow();
    return window ? window->findChild<QWidget *>(QStringLiteral("navigationTransition")) : nullptr;
}

// Where the slide has brought the screen that comes in (pushed) or goes (popped): the left edge
// of the later of its two pictures.
int slidingEdge(QWidget *curtain)
{
    const QList<QLabel *> pictures = curtain->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    return pictures.isEmpty() ? -1 : pictures.constLast()->x();
}

// Whether some part of the browser's own native window shows.
bool pageWindowShown(QWidget *window)
{
    const auto containers = window->findChildren<QWidget *>(QStringLiteral("browserContainer"));
    for (const QWidget *container : containers) {
        const QRect inWindow(container->mapTo(window, QPoint(0, 0)), container->size());
        if (container->isVisible() && inWindow.intersects(window->rect()))
            return true;
    }
    return false;
}

// One frame of the slide: where its pictures stood, and what the display showed at a point
// left of the edge and at one right of it, native windows included (on an X display only).
struct SlideFrame
{
    int edge = -1;
    bool pageWindowShown = false;
    QColor left;
    QColor right;
};

QColor shownColour(QWidget *window, QPoint at)
{
    const QPoint onScreen = window->mapToGlobal(at);
    const QImage pixel = window->screen()->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

// Takes a frame each time the event loop comes round while the navigation slides.
::testing::AssertionResult recordSlide(QList<SlideFrame> *frames)
{
    const bool onDisplay = QGuiApplication::platformName() == QStringLiteral("xcb");
    const bool ended = waitUntil([&] {
        QWidget *curtain = transition();
        if (!curtain)
            return true;
        QWidget *window = curtain->window();
        SlideFrame frame;
        frame.edge = slidingEdge(curtain);
        frame.pageWindowShown = pageWindowShown(window);
        if (onDisplay) {
            // The display may show an earlier frame than the pictures' places: the edge stood
            // further right then on a push, further left on a pop; these points are clear of it.
            frame.left = shownColour(window, {10, 300});
            frame.right = shownColour(window, {window->width() - 10, 300});
        }
        frames->append(frame);
        return false;
    });
    if (ended)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the slide never ended";
}

const char *const SlideCaseOnADisplay = "WebPageViewControllerTest.APageSlidesInAndOutOverTheScreenBelow";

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

// The page's native window would lie above the slide's pictures: it shows the page at once, in
// place, over the screen below. While the page slides in and out, the page area shows the page's
// picture (white where the page draws), moving with it, and the screen below beside it.
TEST_F(WebPageViewControllerTest, APageSlidesInAndOutOverTheScreenBelow)
{
    const QString show = QStringLiteral("/phone/vemo/show");
    service().reply(show, StandinReply::html("<html><body style=\"background:#ff0000\">news</body></html>"));
    QPalette palette = root->view()->palette();
    palette.setColor(QPalette::Window, kBlue);
    root->view()->setPalette(palette);
    root->view()->setAutoFillBackground(true);
    const bool onDisplay = QGuiApplication::platformName() == QStringLiteral("xcb");
    ASSERT_TRUE(waitForTransition());
    if (onDisplay) {
        ASSERT_TRUE(waitUntil([&] { return shownColour(host->window(), {10, 300}) == kBlue; }));
    }
    // Slowed down, the slide shows many frames even on a crowded machine.
    FastClock slowly(8);
    SystemLog::Capture log;

    for (const bool in : {true, false}) {
        SCOPED_TRACE(in ? "sliding in" : "sliding out");
        if (in) {
            open(url(show + QStringLiteral("?catid=1&id=2")));
        } else {
            ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("finish")); }, 30000));
            ASSERT_TRUE(UiDriver::tapBack());
        }
        QList<SlideFrame> frames;
        ASSERT_TRUE(recordSlide(&frames));
        ASSERT_GE(frames.size(), 2);
        const int width = host->window()->width();
        int partly = 0;
        for (const SlideFrame &frame : std::as_const(frames)) {
            EXPECT_FALSE(frame.pageWindowShown) << "edge at " << frame.edge;
            if (!onDisplay)
                continue;
            // Near its end (a push) or its start (a pop) the page may cover the left point.
            const bool leftOfThePage = in ? frame.edge >= 40 : frame.edge >= 80;
            if (leftOfThePage) {
                EXPECT_EQ(frame.left, kBlue) << "edge at " << frame.edge << ", shown " << frame.left.name().toStdString();
            }
            if (leftOfThePage && frame.edge <= width - 40 && frame.left == kBlue && frame.right != kBlue)
                ++partly;
        }
        if (onDisplay) {
            EXPECT_GT(partly, 0) << "no frame showed the page beside the screen below";
        }
        // Once the page is in, its own window shows it.
        if (in) {
            EXPECT_TRUE(waitUntil([&] { return pageWindowShown(host->window()); }));
        }
    }
    EXPECT_TRUE(waitOnTop(root));
}

// Only a real display shows what a native child window covers: the slide again, on one.
TEST_F(WebPageViewControllerTest, OnAnXDisplayThePageSlidesToo)
{
    const DisplayRun run = runCasesOnADisplay(QLatin1String(SlideCaseOnADisplay));
    if (!run.skipped.isEmpty())
        GTEST_SKIP() << run.skipped.toStdString();
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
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
    // Only the later page asked the service for anything.
    for (const StandinRequest &request : service().requests())
        EXPECT_EQ(request.path, kWitness.toUtf8()) << request.target.toStdString();
}

// The browser would ask a page's site for its icon once the page has loaded, before it loads a later
// page of that site; the service knows no such address, and nothing shows an icon.
TEST_F(WebPageViewControllerTest, APageAsksTheServiceForItselfOnly)
{
    const QString show = QStringLiteral("/phone/vemo/show");
    service().reply(show, StandinReply::html("<html><head><title>t</title></head><body>news</body></html>"));
    SystemLog::Capture log;
    open(url(show + QStringLiteral("?catid=1&id=2")));
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("finish")); }, 30000)) << log.lines().join(u'\n').toStdString();
    ASSERT_TRUE(loadALaterPage());
    for (const StandinRequest &request : service().requests())
        EXPECT_TRUE(request.path == show.toUtf8() || request.path == kWitness.toUtf8()) << request.target.toStdString();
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
