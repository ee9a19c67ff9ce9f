#pragma once

#include "support/HeldReply.h"
#include "support/ServiceFixture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QString>

// The stand-in service with headline slides, and a fresh banner cache for every test.
class HomeServiceFixture : public ServiceFixture
{
protected:
    struct Slide
    {
        QString title;
        QString catid;
        int id = 0;
        QColor color;
    };

    void SetUp() override;
    void TearDown() override;

    // n slides titled "头条0", "头条1", ..., each image its own colour at "/slides/<i>.png".
    static QList<Slide> slides(int n);
    QJsonArray slideList(const QList<Slide> &slides) const;
    // Serves the list and each slide's image; the images through the held replies when given.
    void serveSlides(const QList<Slide> &slides, HeldReply *heldImages = nullptr);
    void serveSlideList(const QByteArray &body);
    // The service waits out each kept-alive connection when it stops: they are closed first.
    void stopService();
    QString articleUrl(const Slide &slide) const;

    static QByteArray png(const QColor &color, const QSize &size = QSize(640, 240));
    static QString cacheFolder();
};
