/*
 * Builds the home banner and drives it. At construction it lays out a paging scroll view, a
 * caption strip and a page control, reads the slide list synchronously through its own disk cache,
 * and requests each slide's image asynchronously. A slide gets its button and its tap address only
 * when its image arrives; a failed list with no cached copy gives placeholder pages instead. A
 * timer turns the page on every fifth tick, sweeping to the last page and back, and scroll
 * callbacks keep the caption and dots in step with the offset. Taps go to the delegate with the
 * slide's address from urlarray, looked up by the button's tag.
 */
#include "home/AdvertHeaderView.h"

#include "home/AdvertHeaderViewDelegate.h"
#include "home/ImageScale.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/SlideListReply.h"
#include "home/ResourceCacheRules.h"
#include "platform/views/Button.h"
#include "platform/network/HttpRequest.h"
#include "platform/resources/ImageDecoding.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/views/PageControl.h"
#include "platform/resources/Resources.h"
#include "platform/views/ScrollView.h"
#include "platform/core/TimeScale.h"
#include "platform/views/ViewAnimation.h"

#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

namespace {

constexpr qint64 SecondsToCache = 2592000; // 30 days
constexpr double PageTurnSeconds = 0.8;

// The first standard cache location with "/resource" appended; the list and the images share this
// directory through myCache.
QString resourceCachePath()
{
    return QStandardPaths::standardLocations(QStandardPaths::CacheLocation).value(0)
           + QStringLiteral("/resource");
}

// Shared cache setup for the list and image requests: ask the server whether the stored copy
// changed, fall back to that copy on failure, and keep stored copies across launches for
// SecondsToCache.
void useResourceCache(HttpRequest &request, DownloadCache &cache)
{
    request.setDownloadCache(&cache);
    request.setCachePolicy(HttpRequest::CachePolicy::AskServerIfModifiedFallBackToCache);
    request.setCacheStoragePolicy(HttpRequest::CacheStoragePolicy::Permanent);
    request.setSecondsToCache(SecondsToCache);
}

}

AdvertHeaderView::AdvertHeaderView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , myCache(resourceCachePath())
{
    setObjectName(QStringLiteral("advertHeaderView"));
    setGeometry(frame);
    // Widgets come first, because configAdvert fills the scroll view and reads the page control
    // built here.
    configUserInterface();
    configAdvert();
}

AdvertHeaderView::~AdvertHeaderView() = default;

double AdvertHeaderView::pageWidth() const
{
    return PhoneDisplay::bounds().width();
}

double AdvertHeaderView::pageHeight() const
{
    // Fixed 120:320 aspect: a 320-wide display gives 120, and a 375-wide one gives 140.625.
    return pageWidth() * 120 / 320;
}

void AdvertHeaderView::configUserInterface()
{
    const double w = pageWidth();
    const double h = pageHeight();

    sv = new ScrollView(this);
    sv->setObjectName(QStringLiteral("advertScrollView"));
    sv->setGeometry(QRectF(0, 0, w, h).toRect());
    sv->setDelegate(this);
    sv->setShowsHorizontalScrollIndicator(false);
    sv->setShowsVerticalScrollIndicator(false);
    sv->setPagingEnabled(true);

    // The caption strip covers the bottom 20 of the page; its height scales as 20 per 320 of
    // width, so it is 20 on a 320-wide display.
    titleLabel = new Label(QRectF(0, h - 20, w, w * 20 / 320).toRect(), this);
    titleLabel->setObjectName(QStringLiteral("advertTitleLabel"));
    titleLabel->setTextAlignment(Qt::AlignCenter);
    titleLabel->setTextColor(Qt::white);
    titleLabel->setBackgroundColor(Qt::black);

    // A 30-wide control centred horizontally, spanning from 40 to 10 above the bottom, so its
    // lower part overlaps the caption strip.
    PageControl = new ::PageControl(QRectF(w / 2 - 15, h - 40, 30, 30).toRect(), this);
    PageControl->setObjectName(QStringLiteral("advertPageControl"));
}

void AdvertHeaderView::configAdvert()
{
    getHeaderNews();
    // Styles the dots after getHeaderNews has set the page count.
    setCurrentPage(PageControl->currentPage());
    m_timer = new QTimer(this);
    m_timer->setInterval(TimeScale::milliseconds(1.0));
    connect(m_timer, &QTimer::timeout, this, &AdvertHeaderView::handleTimer);
    // TimeNum starts at 0, so the first timeout already turns the page.
    m_timer->start();
}

void AdvertHeaderView::getHeaderNews()
{
    // The content is always Pages wide, however many slides the list holds: 1600 on a 320-wide
    // display.
    sv->setContentSize(QSizeF(Pages * pageWidth(), pageHeight()));
    PageControl->setNumberOfPages(Pages);
    titlearray.clear();
    urlarray.clear();
    displaySlideImage();
}

void AdvertHeaderView::displaySlideImage()
{
    const auto request = HttpRequest::create(Endpoints::getSlide());
    useResourceCache(*request, myCache);
    request->setCacheAcceptance(ResourceCacheRules::isSlideList);
    request->startSynchronous();

    // A failure answered from the cache still shows the stored list; placeholder pages take over
    // only when nothing is stored.
    if (request->error() && !request->didUseCachedResponse()) {
        showPlaceholderPages();
        return;
    }

    const QList<SlideItem> slides = SlideListReply::read(request->responseData(), MaximumSlides).xx;
    // Every slide keeps its index, even one without a caption or an image.
    for (const SlideItem &slide : slides) {
        titlearray.append(slide.title);
        // Stays empty until the slide's image arrives in slideImageArrived.
        urlarray.append(QString());
    }
    // Only the first pages can ever be seen: a list of any length costs the rest their captions
    // and addresses, not a request, a stored copy and a decoded picture each.
    for (int i = 0; i < std::min(int(slides.size()), MaximumSlideImages); ++i)
        requestSlideImage(i, slides.at(i));
    // value(0) leaves the caption empty for an empty list.
    titleLabel->setText(titlearray.value(0));
}

void AdvertHeaderView::showPlaceholderPages()
{
    // Scaled into 480x180, then a page-sized part is cut from x 80: on a 320-wide display that is
    // x 80 to 400, 120 high, all inside the scaled image.
    const QImage placeholder = ImageScale::getSubImage(
        ImageScale::scaleToSize(Resources::image(QStringLiteral("imageNotFound.png")), QSize(480, 180)),
        QRectF(80, 0, pageWidth(), pageHeight()).toRect());
    // Each placeholder page gets its button at once, with "about:blank" as its address.
    for (int i = 0; i < Pages; ++i) {
        titlearray.append(QStringLiteral("请检查网络连接"));
        addSlideButton(i, placeholder);
        urlarray.append(QStringLiteral("about:blank"));
    }
    titleLabel->setText(titlearray.first());
}

void AdvertHeaderView::requestSlideImage(int index, const SlideItem &slide)
{
    // No image address means no request and no button, so that page stays empty and cannot be
    // tapped.
    if (slide.thumb.isEmpty())
        return;
    const auto request = HttpRequest::create(slide.thumb);
    useResourceCache(*request, myCache);
    request->setCacheAcceptance(ResourceCacheRules::isSlideImage);
    // The banner goes with the home screen, maybe before its images: the request is for it alone.
    request->setContext(this);
    // Computed now rather than on arrival, so the completion needs nothing of the slide.
    const QByteArray pageAddress = Endpoints::articlePage(slide.catid, slide.id);
    // Decoded away from the main thread: a picture may be large.
    request->setReadCompletionBlock<QImage>(&ImageDecoding::fromData, [this, index, pageAddress](QImage &&image) {
        slideImageArrived(index, pageAddress, image);
    });
    // A failed image is silent: the page stays without a button and its address stays empty.
    request->setFailedBlock([](const HttpError &) {});
    request->startAsynchronous();
}

void AdvertHeaderView::slideImageArrived(int index, const QByteArray &pageAddress, const QImage &image)
{
    // Button and address are set in the same call, so a slide that can be tapped has its address.
    addSlideButton(index, image);
    // The guard skips an index past the list rather than growing it.
    if (index < urlarray.size())
        urlarray[index] = QString::fromLatin1(pageAddress);
}

Button *AdvertHeaderView::addSlideButton(int index, const QImage &image)
{
    const double w = pageWidth();
    // Placed index page widths across the content (index 2 sits at x 640 on a 320-wide display);
    // the tag carries the index that Action uses.
    auto *button = new Button(QRectF(w * index, 0, w, pageHeight()).toRect(), sv->contentView());
    button->setObjectName(QStringLiteral("slide%1").arg(index));
    button->setTag(index);
    button->setImageContentMode(Button::ContentMode::ScaleAspectFit);
    button->setBackgroundImage(image, Button::State::Normal);
    connect(button, &Button::clicked, this, [this, button] { Action(button); });
    button->show();
    return button;
}

void AdvertHeaderView::Action(Button *button)
{
    // Without a delegate nothing is reported; a tag past the list gives an empty address.
    if (m_delegate)
        m_delegate->actionWithFlag(this, urlarray.value(button->tag()));
}

void AdvertHeaderView::handleTimer()
{
    // Turns on every fifth tick and bounces between the ends: going forward from page 3 it moves
    // to 4 and sets Tend, so the next turn goes to 3; reaching 0 clears Tend again.
    if (TimeNum % 5 == 0) {
        int page = PageControl->currentPage();
        if (Tend) {
            page = std::max(0, page - 1);
            if (page == 0)
                Tend = false;
        } else {
            page = std::min(Pages - 1, page + 1);
            if (page == Pages - 1)
                Tend = true;
        }
        PageControl->setCurrentPage(page);
        turnTo(page);
    }
    ++TimeNum;
}

void AdvertHeaderView::turnTo(int page)
{
    const QPointF offset(page * pageWidth(), 0);
    // Under another screen nobody sees the banner: it goes to the page without a frame between.
    if (!isVisible()) {
        sv->setContentOffset(offset);
        return;
    }
    // Each turn makes a new animation; m_pageTurn is a QPointer, which lets hideEvent stop the
    // turn in progress.
    m_pageTurn = new ViewAnimation(PageTurnSeconds);
    m_pageTurn->property(sv, "contentOffset", offset).start();
}

void AdvertHeaderView::hideEvent(QHideEvent *event)
{
    // A turn under way when a screen covers the banner ends at its page at once.
    if (m_pageTurn) {
        m_pageTurn->stop();
        // Snaps to the page the dot shows, which is the page the stopped turn was heading for.
        sv->setContentOffset(QPointF(PageControl->currentPage() * pageWidth(), 0));
    }
    QWidget::hideEvent(event);
}

void AdvertHeaderView::scrollViewDidScroll(ScrollView *scrollView)
{
    if (titlearray.isEmpty())
        return;
    const double offset = scrollView->contentOffset().x();
    // Counts whole pages passed: an offset of 1.5 page widths reads as page 1, and a bounce past
    // the left edge reads as page 0.
    const int page = offset < 0 ? 0 : int(offset / pageWidth());
    // A page without a slide shows no caption rather than another page's.
    titleLabel->setText(titlearray.value(page));
    // Clamped so the dots stay within 0 to Pages-1 even when the offset lies past the last page.
    const int dot = std::clamp(page, 0, Pages - 1);
    PageControl->setCurrentPage(dot);
    setCurrentPage(dot);
}

void AdvertHeaderView::setCurrentPage(int page)
{
    // Both images are loaded once and shared by every banner and call.
    static const QImage active = Resources::image(QStringLiteral("a.png"));
    static const QImage inactive = Resources::image(QStringLiteral("d.png"));
    const QList<ImageView *> dots = PageControl->dots();
    for (int i = 0; i < dots.size(); ++i) {
        ImageView *dot = dots.at(i);
        // Each dot is forced to 6x6 at its current position, overriding the page control's own
        // size.
        dot->setGeometry(dot->x(), dot->y(), 6, 6);
        dot->setImage(i == page ? active : inactive);
    }
}
