#include "home/HomeServiceFixture.h"

#include "home/AdvertHeaderView.h"
#include "home/AdvertHeaderViewTestAccess.h"
#include "home/AdvertHeaderViewDelegate.h"
#include "home/ImageScale.h"
#include "platform/views/Button.h"
#include "platform/network/HttpClient.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/resources/Resources.h"
#include "platform/views/ScrollView.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/ReplyBodies.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include "platform/network/DownloadCache.h"
#include "platform/network/ReplyLimits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Width of one page, equal to the banner's width: page n lies at content offset n * W, so page 3
// starts at x = 960.
constexpr double W = 320;

// Keeps every flag the banner reports on a tap, in order; tapPage clears it before each tap and
// reads only the first entry.
class RecordingDelegate : public AdvertHeaderViewDelegate
{
public:
    void actionWithFlag(AdvertHeaderView *, const QString &flag) override { addresses.append(flag); }
    QStringList addresses;
};

// The banner points at delegate, so the banner must not outlive it; see TearDown.
class AdvertHeaderViewTest : public HomeServiceFixture
{
protected:
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, so delegate would go before
        // banner; resetting here destroys the banner first, while both the delegate and the base
        // fixture still exist.
        banner.reset();
        HomeServiceFixture::TearDown();
    }

    AdvertHeaderView *makeBanner()
    {
        // The rect given at construction is not the banner's final size: it is resized at once to
        // a strip 121 high, and the pages inside are 120 high, as contentFrame checks show.
        banner = std::make_unique<AdvertHeaderView>(QRect(0, 0, 320, 568));
        banner->resize(320, 121);
        banner->setAdvertHeaderViewDelegate(&delegate);
        AdvertHeaderViewTestAccess::timer(*banner)->stop(); // the tests turn the pages themselves
        banner->show();
        return banner.get();
    }

    // Null until that page's image has arrived, because a page's button is made only then; buttons
    // are found by the name slide<index>, not by their place among the children.
    Button *slideButton(int index) const
    {
        return AdvertHeaderViewTestAccess::scrollView(*banner)->contentView()->findChild<Button *>(QStringLiteral("slide%1").arg(index));
    }

    int slideButtonCount() const
    {
        int count = 0;
        // Looks only at slides 0 to 9; no test here that uses it expects more than seven buttons.
        for (int i = 0; i < 10; ++i)
            count += slideButton(i) ? 1 : 0;
        return count;
    }

    // Brings the page into view and taps it as a user would; returns the address reported.
    QString tapPage(int page)
    {
        // Sets the offset directly, without a scroll animation, so the caption and page control
        // can be read at once afterwards.
        AdvertHeaderViewTestAccess::scrollView(*banner)->setContentOffset(QPointF(page * W, 0));
        delegate.addresses.clear();
        Button *button = slideButton(page);
        // The two marker strings are never valid addresses, so a failed comparison tells whether
        // the button was missing or the tap reported nothing.
        if (!button || !UiDriver::tap(button))
            return QStringLiteral("<no slide>");
        return delegate.addresses.value(0, QStringLiteral("<nothing reported>"));
    }

    std::unique_ptr<AdvertHeaderView> banner;
    RecordingDelegate delegate;
};

TEST_F(AdvertHeaderViewTest, ImagesArrivingOutOfOrderStillMapEachPageToItsOwnSlide)
{
    const auto list = slides(5);
    HeldReply held;
    // With held, each image reply waits until the test releases it, which lets the test choose the
    // order of arrival.
    serveSlides(list, &held);
    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner), QStringList({u"头条0"_s, u"头条1"_s, u"头条2"_s, u"头条3"_s, u"头条4"_s}));
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), QStringLiteral("头条0"));

    // The service answers in the order 2, 0, 1, 4, 3, each once the one before has arrived.
    for (int index : {2, 0, 1, 4, 3}) {
        SCOPED_TRACE(index);
        const QByteArray path = QStringLiteral("/slides/%1.png").arg(index).toUtf8();
        // releaseFirst finds nothing until the request for that path has arrived, so waitUntil
        // retries until it does.
        ASSERT_TRUE(waitUntil([&] { return held.releaseFirst([&](const StandinRequest &r) { return r.path == path; }); }));
        ASSERT_TRUE(waitUntil([&] { return slideButton(index) != nullptr; }));
    }
    ASSERT_EQ(slideButtonCount(), 5);
    // A page's button is made when its image arrives: their order is the order of arrival,
    // however many arrived between two looks.
    QList<int> arrival;
    // Direct children come in creation order, and each button's tag is its slide index, so this
    // list records the order in which images arrived.
    for (const Button *button : AdvertHeaderViewTestAccess::scrollView(*banner)->contentView()->findChildren<Button *>(Qt::FindDirectChildrenOnly))
        arrival.append(button->tag());
    EXPECT_EQ(arrival, QList<int>({2, 0, 1, 4, 3}));

    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        Button *button = slideButton(page);
        ASSERT_NE(button, nullptr);
        // Each button is placed by its own index, not by when it arrived: page 2, which arrived
        // first, still sits at x = 640.
        EXPECT_EQ(AdvertHeaderViewTestAccess::scrollView(*banner)->contentFrame(button), QRect(int(page * W), 0, int(W), 120));
        const QImage image = button->backgroundImageForState(Button::State::Normal);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(10, 10), list.at(page).color.rgb());
        EXPECT_EQ(tapPage(page), articleUrl(list.at(page)));
        EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), list.at(page).title);
    }
}

// All seven titles and all seven images are taken, yet the scroll area holds only five pages: 5 *
// 320 = 1600 wide.
TEST_F(AdvertHeaderViewTest, SevenSlidesStoreSevenTitlesAndRequestSevenImages)
{
    serveSlides(slides(7));
    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner).size(), 7);
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner).last(), QStringLiteral("头条6"));
    ASSERT_TRUE(waitUntil([&] { return slideButtonCount() == 7; }));
    QStringList imagePaths;
    for (const StandinRequest &request : service().requests()) {
        if (request.path.startsWith("/slides/"))
            imagePaths.append(QString::fromUtf8(request.path));
    }
    imagePaths.sort();
    EXPECT_EQ(imagePaths.size(), 7);
    EXPECT_EQ(imagePaths.last(), QStringLiteral("/slides/6.png"));
    // Only five pages can be scrolled to.
    EXPECT_EQ(AdvertHeaderViewTestAccess::scrollView(*banner)->contentSize(), QSizeF(5 * W, 120));
}

TEST_F(AdvertHeaderViewTest, ASecondStartWithTheServiceDownShowsTheStoredSlides)
{
    const auto list = slides(5);
    serveSlides(list);
    makeBanner();
    ASSERT_TRUE(waitUntil([&] { return slideButtonCount() == 5; }));
    // Every image stored before the second start.
    ASSERT_TRUE(waitUntilSettled());
    banner.reset();

    // From here on every image must come from what the first banner stored.
    stopService();
    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner), QStringList({u"头条0"_s, u"头条1"_s, u"头条2"_s, u"头条3"_s, u"头条4"_s}));
    ASSERT_TRUE(waitUntil([&] { return slideButtonCount() == 5; }));
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(slideButton(page)->backgroundImageForState(Button::State::Normal).pixel(10, 10),
                  list.at(page).color.rgb());
        EXPECT_EQ(tapPage(page), articleUrl(list.at(page)));
    }
}

// With no service at all, the banner still makes five pages, each with the placeholder caption and
// picture.
TEST_F(AdvertHeaderViewTest, FirstStartWithoutNetworkShowsFivePlaceholderPages)
{
    service().stop();
    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner), QStringList(5, QStringLiteral("请检查网络连接")));
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), QStringLiteral("请检查网络连接"));
    EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->numberOfPages(), 5);

    // The placeholder is scaled to 480 by 180 and its middle 320 by 120 is taken: (480 - 320) / 2
    // = 80 is the left edge of the cut.
    const QImage expected = ImageScale::getSubImage(
        ImageScale::scaleToSize(Resources::image(QStringLiteral("imageNotFound.png")), QSize(480, 180)),
        QRect(80, 0, 320, 120));
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        ASSERT_NE(slideButton(page), nullptr);
        const QImage image = slideButton(page)->backgroundImageForState(Button::State::Normal);
        EXPECT_EQ(image.size(), QSize(320, 120));
        EXPECT_EQ(image, expected);
        // A placeholder page reports about:blank rather than an article address.
        EXPECT_EQ(tapPage(page), QStringLiteral("about:blank"));
    }
}

// The page moves on the first tick of every five and reverses at either end: ticks 0 to 4 show
// page 1, ticks 15 to 19 page 4, ticks 20 to 24 page 3, and after 40 ticks the page is back at 0.
TEST_F(AdvertHeaderViewTest, TheTimerTurnsPagesForthAndBackEveryFifthTick)
{
    // The test ticks the timer itself; the page turn's pace is not what it checks.
    FastClock fast(0.02);
    serveSlides(slides(5));
    makeBanner();
    QList<int> pages;
    for (int tick = 0; tick < 40; ++tick) {
        banner->handleTimer();
        pages.append(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage());
        // Each turn scrolls to its page within 0.8 s, long before the next one.
        ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*banner)->contentOffset() == QPointF(pages.last() * W, 0); }, 3000))
            << "tick " << tick;
        EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage(), pages.last());
    }
    QList<int> expected;
    for (int move : {1, 2, 3, 4, 3, 2, 1, 0})
        expected << move << move << move << move << move;
    EXPECT_EQ(pages, expected);
    // The counter read through timeNum rises by one for each tick, 40 in all.
    EXPECT_EQ(AdvertHeaderViewTestAccess::timeNum(*banner), 40);
    EXPECT_FALSE(AdvertHeaderViewTestAccess::tend(*banner));
}

TEST_F(AdvertHeaderViewTest, TheRunningTimerScrollsToTheNextPageAfterOneSecond)
{
    serveSlides(slides(5));
    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::timer(*banner)->interval(), 1000);
    // The banner is made again after the FastClock exists; its timer then reads 100 instead of
    // 1000, so the clock's factor scales the interval.
    banner.reset();

    // The same second, on a clock ten times as fast.
    FastClock fast(0.1);
    makeBanner();
    QElapsedTimer clock;
    clock.start();
    AdvertHeaderViewTestAccess::timer(*banner)->start();
    EXPECT_EQ(AdvertHeaderViewTestAccess::timer(*banner)->interval(), 100);
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*banner)->contentOffset() != QPointF(0, 0); }, 4000));
    // The first movement of the offset must come no sooner than one scaled interval.
    EXPECT_GE(clock.elapsed(), 100) << "the page turns only once the second has passed";
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*banner)->contentOffset() == QPointF(W, 0); }, 4000));
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), QStringLiteral("头条1"));
    EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage(), 1);
}

TEST_F(AdvertHeaderViewTest, AManualScrollToPageThreeMovesCaptionAndDot)
{
    // Neither the settling's nor the page turn's pace is checked here.
    FastClock fast(0.1);
    serveSlides(slides(5));
    makeBanner();
    ASSERT_TRUE(waitUntil([&] { return slideButtonCount() == 5; }));

    TableDriver finger;
    // The finger stops 40 short of page 3 (3 * 320 - 40 = 920); after release the view settles on
    // the nearest page, at 960.
    finger.dragHorizontallyTo(AdvertHeaderViewTestAccess::scrollView(*banner), 3 * W - 40);
    finger.release();
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*banner)->contentOffset() == QPointF(3 * W, 0); }));
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), QStringLiteral("头条3"));
    EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage(), 3);

    // The page control lights one dot with a.png and shows d.png on all the others.
    const QImage active = Resources::image(QStringLiteral("a.png"));
    const QImage inactive = Resources::image(QStringLiteral("d.png"));
    const QList<ImageView *> dots = AdvertHeaderViewTestAccess::pageControl(*banner)->dots();
    ASSERT_EQ(dots.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dots.at(i)->size(), QSize(6, 6));
        EXPECT_EQ(dots.at(i)->image(), i == 3 ? active : inactive);
    }

    // The automatic paging goes on from page 3, forwards.
    banner->handleTimer();
    // Ticking right after a manual scroll moves on at once, from the page the user chose.
    EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage(), 4);
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*banner)->contentOffset() == QPointF(4 * W, 0); }));
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), QStringLiteral("头条4"));
    for (int tick = 0; tick < 5; ++tick)
        banner->handleTimer();
    // Five more ticks turn the page once; page 4 is the last, so the direction reverses and the
    // page becomes 3.
    EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage(), 3);
}

// Replies the service should never send; the banner goes on and never shows another page's title.
struct BadList
{
    // Case name, also used for the generated test name and for PrintTo.
    const char *name;
    std::function<QByteArray(const QString &base)> body;
    // Missing entries count as empty captions, because the test reads them with value(); an empty
    // list means no page has a caption.
    QStringList titles;       // the caption of pages 0 to 4
    QMap<int, QString> taps;  // page -> the article path its tap reports (pages with a slide to tap)
    int slideButtons = -1;    // slides that get a page button (-1: the pages in taps)
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BadList &list, std::ostream *out)
{
    *out << list.name;
}

// Wraps the array under the key xx, which is where the banner reads the slide list from.
QByteArray slideListBody(const QJsonArray &list)
{
    return QJsonDocument(QJsonObject {{u"xx"_s, list}}).toJson();
}

// catid is sent as a string and id as a number, so the banner must read both kinds; slide i has
// catid 60 + i and id 1000 + i.
QJsonObject slideObject(const QString &base, int i)
{
    return QJsonObject {{u"title"_s, QStringLiteral("头条%1").arg(i)},
                        {u"thumb"_s, QString(base + QStringLiteral("/slides/%1.png").arg(i))},
                        {u"catid"_s, QString::number(60 + i)},
                        {u"id"_s, 1000 + i}};
}

QJsonArray slideObjects(const QString &base, int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(slideObject(base, i));
    return list;
}

// The path a tap on slide i reports, for example catid=63&id=1003 for slide 3; the test prefixes
// the service's base address.
QString article(int i)
{
    return QStringLiteral("/phone/vemo/show?catid=%1&id=%2").arg(60 + i).arg(1000 + i);
}

class AdvertHeaderViewBadInput : public AdvertHeaderViewTest, public testing::WithParamInterface<BadList>
{
};

// Every case serves green images for slides 0 to 6 and an HTML page at /slides/text, so only the
// list itself decides what the banner shows.
TEST_P(AdvertHeaderViewBadInput, NeverFailsAndNeverShowsAnotherPagesTitle)
{
    const BadList &c = GetParam();
    for (int i = 0; i < 7; ++i) {
        StandinReply image;
        image.body = png(Qt::darkGreen);
        image.contentType = "image/png";
        service().reply(QStringLiteral("/slides/%1.png").arg(i), image);
    }
    service().reply(QStringLiteral("/slides/text"), StandinReply::html("<html>not a picture</html>"));
    serveSlideList(c.body(service().baseUrl()));

    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), c.titles.value(0));
    // With slideButtons at -1, the expected count is the number of tappable pages; SixSlides sets
    // it to 6 because its sixth slide gets a button on a page the loop never reaches.
    const int buttons = c.slideButtons >= 0 ? c.slideButtons : int(c.taps.size());
    ASSERT_TRUE(waitUntil([&] { return slideButtonCount() == buttons; }));
    // Waiting until nothing is pending lets a button that arrived late still be counted by the
    // next check.
    ASSERT_TRUE(waitUntilNothingPending()); // every image request has ended
    EXPECT_EQ(slideButtonCount(), buttons);

    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        AdvertHeaderViewTestAccess::scrollView(*banner)->setContentOffset(QPointF(page * W, 0));
        EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), c.titles.value(page));
        // When no caption is expected, the list gave the banner nothing to page through, so the
        // page control is not checked.
        if (!c.titles.isEmpty()) {
            EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage(), page);
        }
        if (c.taps.contains(page))
            EXPECT_EQ(tapPage(page), service().baseUrl() + c.taps.value(page));
        else
            EXPECT_EQ(slideButton(page), nullptr);
    }
    // Whatever the list held, the page control keeps five pages.
    EXPECT_EQ(AdvertHeaderViewTestAccess::pageControl(*banner)->numberOfPages(), 5);
}

const QStringList fiveTitles = {u"头条0"_s, u"头条1"_s, u"头条2"_s, u"头条3"_s, u"头条4"_s};

INSTANTIATE_TEST_SUITE_P(
    Replies, AdvertHeaderViewBadInput,
    testing::Values(
        BadList {"NotJson", [](const QString &) { return QByteArray("<html>502 Bad Gateway</html>"); }, {}, {}},
        BadList {"NoXx", [](const QString &) { return QByteArray(R"({"status":1})"); }, {}, {}},
        BadList {"XxNotAList", [](const QString &) { return QByteArray(R"({"xx":"none"})"); }, {}, {}},
        BadList {"EmptyXx", [](const QString &) { return QByteArray(R"({"status":0,"xx":[]})"); }, {}, {}},
        BadList {"ThreeSlides",
                 [](const QString &base) { return slideListBody(slideObjects(base, 3)); },
                 {u"头条0"_s, u"头条1"_s, u"头条2"_s, u""_s, u""_s},
                 {{0, article(0)}, {1, article(1)}, {2, article(2)}}},
        BadList {"SixSlides",
                 [](const QString &base) { return slideListBody(slideObjects(base, 6)); },
                 fiveTitles,
                 {{0, article(0)}, {1, article(1)}, {2, article(2)}, {3, article(3)}, {4, article(4)}},
                 6},
        BadList {"MissingAndBrokenFields",
                 [](const QString &base) {
                     QJsonArray list = slideObjects(base, 5);
                     // Without a thumb, slide 0 has no image to fetch and so gets no button.
                     QJsonObject s0 = list[0].toObject(); s0.remove(u"thumb"_s); list[0] = s0;
                     // Without catid, the tap on page 1 reports an empty catid value.
                     QJsonObject s1 = list[1].toObject(); s1.remove(u"catid"_s); list[1] = s1;
                     // Without id and title, page 2 shows an empty caption and its tap reports an
                     // empty id.
                     QJsonObject s2 = list[2].toObject(); s2.remove(u"id"_s); s2.remove(u"title"_s); list[2] = s2;
                     // This address answers with HTML; the expected taps still list page 3 as
                     // having a button.
                     QJsonObject s3 = list[3].toObject(); s3[u"thumb"_s] = QString(base + u"/slides/text"_s); list[3] = s3;
                     // An address that cannot be parsed: page 4 gets no button.
                     QJsonObject s4 = list[4].toObject(); s4[u"thumb"_s] = u"http://[::1"_s; list[4] = s4;
                     return slideListBody(list);
                 },
                 {u"头条0"_s, u"头条1"_s, u""_s, u"头条3"_s, u"头条4"_s},
                 {{1, QStringLiteral("/phone/vemo/show?catid=&id=1001")},
                  {2, QStringLiteral("/phone/vemo/show?catid=62&id=")},
                  {3, article(3)}}},
        BadList {"ElementsThatAreNoSlides",
                 [](const QString &base) {
                     // Elements that are not objects still take their places in the list, so the
                     // only real slide stays on page 2 and pages 0 and 1 have empty captions.
                     QJsonArray list;
                     list.append(7);
                     list.append(QStringLiteral("slide"));
                     list.append(slideObject(base, 2));
                     return slideListBody(list);
                 },
                 {u""_s, u""_s, u"头条2"_s, u""_s, u""_s},
                 {{2, article(2)}}}),
    [](const testing::TestParamInfo<BadList> &param) { return std::string(param.param.name); });

// The held replies are never released before the test ends, so any request still counted by the
// client after the reset must be one the banner left running.
TEST_F(AdvertHeaderViewTest, ABannerDestroyedWhileItsImagesLoadDropsItsRequests)
{
    // Images held until the test ends: had the banner left them running, they would still be.
    HeldReply held;
    serveSlides(slides(5), &held);
    makeBanner();
    // Two requests at the service show that image downloads are in flight before the banner goes.
    ASSERT_TRUE(service().waitForRequests(2));
    ASSERT_GT(HttpClient::instance().runningCount(), 0);
    banner.reset();
    EXPECT_TRUE(waitUntil([] {
        return HttpClient::instance().runningCount() == 0 && HttpClient::instance().waitingCount() == 0;
    }, 3000)) << "the destroyed banner's image requests were cancelled";
}

// Each dot must be whole and uncovered: its visible region is its full rectangle, and the banner's
// rendering shows the dot's own pixels at its place.
TEST_F(AdvertHeaderViewTest, FiveWholeDotsShowAndThePageInViewLightsItsOwn)
{
    serveSlides(slides(5));
    makeBanner();
    const QList<ImageView *> dots = AdvertHeaderViewTestAccess::pageControl(*banner)->dots();
    ASSERT_EQ(dots.size(), 5);
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        AdvertHeaderViewTestAccess::scrollView(*banner)->setContentOffset(QPointF(page * W, 0));
        const QImage shown = banner->grab().toImage();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            ImageView *dot = dots.at(i);
            EXPECT_EQ(dot->visibleRegion(), QRegion(dot->rect())) << "the dot is cut";
            // The banner as rendered shows the dot's own pixels where the dot stands.
            const QImage own = dot->grab().toImage();
            const QRect place(dot->mapTo(banner.get(), QPoint(0, 0)), dot->size());
            ASSERT_TRUE(shown.rect().contains(place));
            // Both images are converted to one format first, so a difference in format or alpha
            // alone does not fail the comparison.
            EXPECT_EQ(shown.copy(place).convertToFormat(QImage::Format_RGB32),
                      own.convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(dot->image(), Resources::image(i == page ? QStringLiteral("a.png") : QStringLiteral("d.png")));
        }
    }
}

// A list of 2000 slides: titles are capped at MaximumSlides and images at MaximumSlideImages.
TEST_F(AdvertHeaderViewTest, AHugeSlideListCostsItsCaptionsAndFetchesOnlyTheFirstImages)
{
    constexpr int count = 2000;
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject {{u"title"_s, QString::number(i)},
                                 {u"thumb"_s, QString(service().baseUrl() + QStringLiteral("/s/%1.png").arg(i))},
                                 {u"catid"_s, 1},
                                 {u"id"_s, i}});
    serveSlideList(slideListBody(list));
    // Every image path gets the same small picture, so any request beyond the cap would still
    // succeed and be counted.
    service().setFallback([](const StandinRequest &) {
        StandinReply image;
        image.body = png(Qt::darkGreen, QSize(64, 24));
        image.contentType = "image/png";
        return image;
    });

    makeBanner();
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner).size(), AdvertHeaderView::MaximumSlides);
    EXPECT_EQ(AdvertHeaderViewTestAccess::caption(*banner)->text(), QStringLiteral("0"));
    const auto shown = [&] {
        int buttons = 0;
        // Counts one index past the cap, so a button made beyond it would show as an extra one.
        for (int i = 0; i <= AdvertHeaderView::MaximumSlideImages; ++i)
            buttons += slideButton(i) ? 1 : 0;
        return buttons;
    };
    ASSERT_TRUE(waitUntil([&] { return shown() == AdvertHeaderView::MaximumSlideImages; }, 30000));
    ASSERT_TRUE(waitUntilNothingPending()); // every image request has ended
    EXPECT_EQ(shown(), AdvertHeaderView::MaximumSlideImages);
    // One request for the list plus one per image up to the cap, and no more.
    EXPECT_EQ(service().requests().size(), 1 + AdvertHeaderView::MaximumSlideImages);
    EXPECT_EQ(tapPage(4), service().baseUrl() + QStringLiteral("/phone/vemo/show?catid=1&id=4"));

    banner.reset();
}

TEST_F(AdvertHeaderViewTest, BadSlideImagesLeaveTheirPagesEmptyAndAreNotStored)
{
    serveSlides(slides(5));
    // A gzip body that would inflate to 64 MiB of zeros.
    StandinReply bomb;
    bomb.body = gzipOfZeros(qsizetype(64) * 1024 * 1024);
    bomb.encodedAs = "gzip";
    // Marked as gzip although the body is a plain PNG, so decoding the body fails.
    StandinReply labelled;
    labelled.body = png(Qt::red);
    labelled.encodedAs = "gzip";
    StandinReply oversized;
    // One PNG plus MaximumBodyBytes of padding: larger than the reply limit by exactly the size of
    // the PNG.
    oversized.body = png(Qt::red) + QByteArray(ReplyLimits::MaximumBodyBytes, '\0');
    StandinReply huge;
    huge.body = hugeBlackPng();
    service().reply(QStringLiteral("/slides/0.png"), bomb);
    service().reply(QStringLiteral("/slides/1.png"), labelled);
    service().reply(QStringLiteral("/slides/2.png"), oversized);
    service().reply(QStringLiteral("/slides/4.png"), huge);

    makeBanner();
    // Slide 3 keeps the fixture's normal image, and slide 4 still gets a button although its
    // picture is not decoded.
    ASSERT_TRUE(waitUntil([&] { return slideButton(3) && slideButton(4); }, 15000));
    ASSERT_TRUE(waitUntilNothingPending()); // every image request has ended
    EXPECT_EQ(slideButtonCount(), 2);
    for (int page : {0, 1, 2})
        EXPECT_EQ(slideButton(page), nullptr) << page;
    // A picture that declares too many pixels is not decoded: its page shows none, but opens.
    EXPECT_TRUE(slideButton(4)->backgroundImageForState(Button::State::Normal).isNull());
    EXPECT_EQ(tapPage(4), articleUrl(slides(5).at(4)));

    banner.reset();
    // Waiting for pending disk writes makes sure anything the cache was about to store is counted
    // below.
    DownloadCache::waitForDiskWrites();
    qint64 stored = 0;
    for (const QFileInfo &file : QDir(cacheFolder()).entryInfoList(QDir::Files))
        stored += file.size();
    // A stored bomb or oversized body would far exceed this bound.
    EXPECT_LT(stored, 512 * 1024); // the list and two small pictures
}

}
