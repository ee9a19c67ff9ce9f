/*
 * Sets up the banner's tests: a fresh cache folder, slide data, and the service replies built from
 * it. slides() makes the data, slideList() turns it into JSON entries whose thumb URLs point at
 * "/slides/<i>.png", and serveSlides() wraps those entries in an object with status 1 and
 * registers one PNG reply per slide. That reply is either answered at once or routed through a
 * held reply, so a test can control when the image arrives.
 */
#include "home/HomeServiceFixture.h"

#include "common/ui/LaunchScreenSize.h"
#include "platform/network/NetworkThread.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

void HomeServiceFixture::SetUp()
{
    ServiceFixture::SetUp();
    // Removing the cache folder keeps copies stored by one test from showing up in the next.
    QDir(cacheFolder()).removeRecursively();
    // The banner's frame reads the metrics that launch records.
    LaunchScreenSize::record();
}

void HomeServiceFixture::TearDown()
{
    // Pending events run before the base fixture tears down.
    spinEventLoop();
    ServiceFixture::TearDown();
}

QList<HomeServiceFixture::Slide> HomeServiceFixture::slides(int n)
{
    QList<Slide> list;
    for (int i = 0; i < n; ++i)
        list.append({QStringLiteral("头条%1").arg(i), QString::number(60 + i), 1000 + i,
                     QColor::fromHsv(i * 360 / qMax(n, 1), 200, 200)});
    return list;
}

QJsonArray HomeServiceFixture::slideList(const QList<Slide> &slides) const
{
    QJsonArray list;
    for (int i = 0; i < slides.size(); ++i) {
        const Slide &s = slides.at(i);
        list.append(QJsonObject {{u"title"_s, s.title},
                                 {u"thumb"_s, url(QStringLiteral("/slides/%1.png").arg(i))},
                                 {u"catid"_s, s.catid},
                                 {u"id"_s, s.id}});
    }
    return list;
}

void HomeServiceFixture::serveSlides(const QList<Slide> &slides, HeldReply *heldImages)
{
    serveSlideList(QJsonDocument(QJsonObject {{u"status"_s, 1}, {u"xx"_s, slideList(slides)}}).toJson());
    for (int i = 0; i < slides.size(); ++i) {
        StandinReply image;
        image.body = png(slides.at(i).color);
        image.contentType = "image/png";
        const QString path = QStringLiteral("/slides/%1.png").arg(i);
        // Held images are answered only when the test releases them, so it can watch the banner
        // before they arrive.
        if (heldImages)
            service().handle(path, heldImages->handler(image));
        else
            service().reply(path, image);
    }
}

void HomeServiceFixture::stopService()
{
    NetworkThread::instance().closeIdleConnections();
    service().stop();
}

void HomeServiceFixture::serveSlideList(const QByteArray &body)
{
    // The same path the banner requests its list from, so any body given here is what the banner
    // receives.
    service().reply(QStringLiteral("/phone/vemo/getSlide?ids=0,0,0,0,0"), StandinReply::json(body));
}

QString HomeServiceFixture::articleUrl(const Slide &slide) const
{
    return url(QStringLiteral("/phone/vemo/show?catid=%1&id=%2").arg(slide.catid).arg(slide.id));
}

QByteArray HomeServiceFixture::png(const QColor &color, const QSize &size)
{
    // A solid fill makes every pixel equal the slide's colour, so tests can check any one pixel.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString HomeServiceFixture::cacheFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::CacheLocation).value(0) + QStringLiteral("/resource");
}
