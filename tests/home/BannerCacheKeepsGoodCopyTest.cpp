/*
 * Checks that a slide list or slide image the banner cannot use never replaces the copy it stored
 * from a good reply. Each case runs three banners in turn. The first loads good replies and is
 * destroyed so its copy is written to disk. The second loads the junk and is destroyed the same
 * way. The third starts with every request failing, and its titles or first slide's pixel must
 * still match the first, good reply. Each loop pass serves the good reply again, so every junk
 * body is tried against a fresh good copy.
 */
#include "home/AdvertHeaderView.h"
#include "home/AdvertHeaderViewTestAccess.h"

#include "home/HomeServiceFixture.h"
#include "platform/views/Button.h"
#include "platform/network/DownloadCache.h"
#include "platform/views/ScrollView.h"
#include "support/ReplyBodies.h"
#include "support/WaitUntil.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSlideList = QStringLiteral("/phone/vemo/getSlide?ids=0,0,0,0,0");

// A reply the banner could not show replaces nothing: the next start without the service shows
// the slides stored before it.
class BannerCacheKeepsGoodCopyTest : public HomeServiceFixture
{
protected:
    // The banner is destroyed before the fixture tears down, so it goes while the service and
    // event loop it uses are still there.
    void TearDown() override
    {
        banner.reset();
        HomeServiceFixture::TearDown();
    }

    // A banner that has loaded what the service answers, then went with its home screen.
    void startAndLeave(const std::function<bool()> &loaded)
    {
        banner = std::make_unique<AdvertHeaderView>(QRect(0, 0, 320, 568));
        // Stopping the timer keeps the pages from turning while the test waits.
        AdvertHeaderViewTestAccess::timer(*banner)->stop();
        // A failed ASSERT here returns only from this helper, not from the test, so the caller
        // carries on after a failed load.
        ASSERT_TRUE(waitUntil(loaded, 15000));
        banner.reset();
        // Waiting for the disk writes makes the next banner read what this one stored.
        DownloadCache::waitForDiskWrites();
    }

    Button *slideButton(int index) const
    {
        // Gives null when no banner exists, so wait predicates can call it at any time.
        return banner ? AdvertHeaderViewTestAccess::scrollView(*banner)->contentView()->findChild<Button *>(QStringLiteral("slide%1").arg(index)) : nullptr;
    }

    // Every request of the banner fails from now on, as when the service is out of reach.
    void goOffline()
    {
        // A connection closed with no answer stands for a service out of reach.
        StandinReply unreachable;
        unreachable.closeUnanswered = true;
        // The served list and images are removed, so every request reaches the fallback and fails.
        service().clearReplies();
        service().setFallback([unreachable](const StandinRequest &) { return unreachable; });
    }

    std::unique_ptr<AdvertHeaderView> banner;
};

} // namespace

TEST_F(BannerCacheKeepsGoodCopyTest, AJunkSlideListLeavesTheStoredListForAnOfflineStart)
{
    // Empty body, HTML, JSON null, a bare number, an array with no status, a status with no list,
    // a list of the wrong type, an empty list, and a list without objects.
    const QByteArray junk[] = {
        "", "<html><body>Service busy</body></html>", "null", "42", R"([{"title":"x"}])",
        R"({"status":1})", R"({"status":1,"xx":"none"})", R"({"status":1,"xx":[]})", R"({"status":1,"xx":[1,"a"]})",
    };
    const QStringList stored = {u"头条0"_s, u"头条1"_s, u"头条2"_s, u"头条3"_s, u"头条4"_s};
    for (const QByteArray &body : junk) {
        SCOPED_TRACE(body.toStdString());
        // Clears the failing fallback left by the previous pass, so the good reply is answered
        // again.
        service().setFallback({});
        serveSlides(slides(5));
        startAndLeave([] { return true; }); // the list is loaded as the banner is made
        serveSlideList(body);
        startAndLeave([] { return true; });

        goOffline();
        banner = std::make_unique<AdvertHeaderView>(QRect(0, 0, 320, 568));
        AdvertHeaderViewTestAccess::timer(*banner)->stop();
        // The offline banner must show the five titles that slides(5) gives, not anything from the
        // junk.
        EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner), stored);
        banner.reset();
        service().clearRequests();
    }
}

TEST_F(BannerCacheKeepsGoodCopyTest, AJunkImageLeavesTheStoredImageForAnOfflineStart)
{
    const auto list = slides(5);
    StandinReply html = StandinReply::html("<html><body>Not here</body></html>");
    StandinReply empty = StandinReply::json("");
    empty.contentType = "image/png";
    // An oversized but valid PNG, so the image is refused for its size and not for its format.
    StandinReply huge;
    huge.body = hugeBlackPng(); // far past the decoding bound
    huge.contentType = "image/png";
    const struct { const char *name; StandinReply reply; } junk[] = {{"html", html}, {"empty", empty}, {"huge", huge}};
    for (const auto &[name, reply] : junk) {
        SCOPED_TRACE(name);
        service().setFallback({});
        serveSlides(list);
        startAndLeave([&] { return slideButton(0) != nullptr; });
        // Only image 0 is replaced; the list and the other images stay good.
        service().reply(QStringLiteral("/slides/0.png"), reply);
        startAndLeave([&] { return slideButton(0) != nullptr; });

        goOffline();
        banner = std::make_unique<AdvertHeaderView>(QRect(0, 0, 320, 568));
        AdvertHeaderViewTestAccess::timer(*banner)->stop();
        ASSERT_TRUE(waitUntil([&] { return slideButton(0) != nullptr; }, 15000));
        // Pixel (10, 10) of the first slide's background must have slide 0's colour, which comes
        // only from the first start's image.
        EXPECT_EQ(slideButton(0)->backgroundImageForState(Button::State::Normal).pixel(10, 10), list.at(0).color.rgb());
        banner.reset();
        service().clearRequests();
    }
}
