#include "platform/views/BrowserView.h"
#include "support/DisplayRun.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QStringList s_messages;
QtMessageHandler s_previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    s_messages.append(text);
    if (s_previousHandler)
        s_previousHandler(type, context, text);
}

// What the display shows at a point of the window, native child windows included.
QColor shownColour(QWidget &window, QPoint at)
{
    const QPoint onScreen = window.mapToGlobal(at);
    const QImage frame = window.screen()->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage();
    const QPoint pixel(0, 0);
    return frame.rect().contains(pixel) ? frame.pixelColor(pixel) : QColor();
}

// The first library of a GL driver mapped into this process, if any.
QByteArray loadedGraphicsDriver()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "unreadable maps";
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QByteArray file = line.mid(line.lastIndexOf('/') + 1);
        if (file.contains("_dri.so") || file.startsWith("libGLX_mesa") || file.startsWith("libEGL_mesa") || file.startsWith("libLLVM"))
            return file;
    }
    return {};
}

const char *const RedPage = "data:text/html,<html><body style='background:%23ff0000'></body></html>";
const char *const CasesOnADisplay = "BrowserHostingTest.APageOpensInTheWindowWithoutRemakingItOrItsComposition:"
                                    "BrowserHostingTest.AWindowClosedWithItsPageOpenTakesThePageWithIt:"
                                    "BrowserHostingTest.APageShowsWhiteUntilTheEngineHasPainted";
const int CasesOnADisplayCount = 3;

// The page is composed in software, in a native window of its own. The window keeps its native
// window and its raster composition, and no graphics driver is loaded: through GL, the first page
// loaded it and compiled its shaders on the main thread.
TEST(BrowserHostingTest, APageOpensInTheWindowWithoutRemakingItOrItsComposition)
{
    QWidget window;
    window.resize(320, 568);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 30000));
    const WId nativeWindow = window.winId();

    s_messages.clear();
    s_previousHandler = qInstallMessageHandler(keepMessage);
    auto *browser = new BrowserView(&window);
    browser->setGeometry(0, 64, 320, 504);
    browser->show();
    bool finished = false;
    QObject::connect(browser, &BrowserView::loadFinished, &window, [&] { finished = true; });
    browser->load(QUrl(QString::fromLatin1(RedPage)));
    const bool loaded = waitUntil([&] { return finished; }, 60000);
    qInstallMessageHandler(s_previousHandler);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(browser->hasEngine());

    EXPECT_EQ(window.winId(), nativeWindow);
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    for (const QWidget *widget : window.findChildren<QWidget *>())
        EXPECT_FALSE(widget->inherits("QQuickWidget") || widget->inherits("QOpenGLWidget")) << widget->metaObject()->className();
    // The engine is given what it needs without an attribute that only counts before start-up.
    for (const QString &message : std::as_const(s_messages))
        EXPECT_FALSE(message.contains(QStringLiteral("AA_ShareOpenGLContexts"))) << message.toStdString();
    // Only a real display shows a native child window's pixels in its parent.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        EXPECT_TRUE(waitUntil([&] { return shownColour(window, {160, 300}) == QColor(0xff, 0, 0); }, 30000))
            << shownColour(window, {160, 300}).name().toStdString();
        EXPECT_EQ(loadedGraphicsDriver(), QByteArray());
    }

    delete browser;
    EXPECT_EQ(window.winId(), nativeWindow);
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

// The window goes first, with the page still open in it (the program ends with a page open).
TEST(BrowserHostingTest, AWindowClosedWithItsPageOpenTakesThePageWithIt)
{
    auto *window = new QWidget;
    window->resize(320, 568);
    window->show();
    auto *browser = new BrowserView(window);
    browser->setGeometry(0, 64, 320, 504);
    browser->show();
    bool finished = false;
    QObject::connect(browser, &BrowserView::loadFinished, window, [&] { finished = true; });
    browser->load(QUrl(QString::fromLatin1(RedPage)));
    ASSERT_TRUE(waitUntil([&] { return finished; }, 60000));
    QPointer<QWidget> page;
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (auto *found = topLevel->findChild<QWidget *>(QStringLiteral("browserPage")))
            page = found;
    }
    ASSERT_FALSE(page.isNull());

    delete window;
    EXPECT_TRUE(page.isNull());
    spinEventLoop();
}

// Samples what the display shows at a point of a window from the moment the page's own native
// window is first shown, before anything of the application has drawn in it.
class PageWindowSampler : public QObject
{
public:
    PageWindowSampler(QWidget &window, QPoint at)
        : m_window(window)
        , m_at(at)
    {
        qApp->installEventFilter(this);
    }
    ~PageWindowSampler() override { qApp->removeEventFilter(this); }

    bool started() const { return !m_seen.isEmpty(); }
    void sample() { m_seen.append(shownColour(m_window, m_at)); }
    QList<QColor> seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Application filters see the event before the window paints in answer to it.
        if (!started() && event->type() == QEvent::Expose && watched != m_window.windowHandle() &&
            qobject_cast<QWindow *>(watched) && static_cast<QWindow *>(watched)->isExposed())
            sample();
        return false;
    }

private:
    QWidget &m_window;
    QPoint m_at;
    QList<QColor> m_seen;
};

// The engine paints a page's first frame a while after the page opens (seconds on a busy machine,
// the first time). Until then the page's place is the page's white, not what the screen showed
// there before (here: the window's blue).
TEST(BrowserHostingTest, APageShowsWhiteUntilTheEngineHasPainted)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "only a real display shows a native child window's pixels";
    QWidget window;
    window.resize(320, 568);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0xff));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 30000));
    ASSERT_TRUE(waitUntil([&] { return shownColour(window, {160, 300}) == QColor(0, 0, 0xff); }, 30000));

    PageWindowSampler sampler(window, {160, 300});
    auto *browser = new BrowserView(&window);
    browser->setGeometry(0, 64, 320, 504);
    browser->show();
    browser->load(QUrl(QString::fromLatin1(RedPage)));
    const QColor red(0xff, 0, 0);
    ASSERT_TRUE(waitUntil([&] {
        if (sampler.started())
            sampler.sample();
        return sampler.started() && sampler.seen().constLast() == red;
    }, 60000));

    for (const QColor &colour : sampler.seen())
        EXPECT_TRUE(colour == Qt::white || colour == red) << colour.name().toStdString();
    delete browser;
}

// The offscreen platform never composes a window through GL nor loads a driver, so the window's
// kind of surface is only at stake on a real display: the cases above, run again on one.
TEST(BrowserHostingTest, OnAnXDisplayToo)
{
    const DisplayRun run = runCasesOnADisplay(QLatin1String(CasesOnADisplay));
    if (!run.skipped.isEmpty())
        GTEST_SKIP() << run.skipped.toStdString();
    EXPECT_TRUE(run.passed(CasesOnADisplayCount)) << run.output.toStdString();
}

}
