#pragma once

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
    // Serves the list and each slide's image; delays (ms) per image index when given.
    void serveSlides(const QList<Slide> &slides, const QList<int> &imageDelays = {});
    void serveSlideList(const QByteArray &body);
    QString articleUrl(const Slide &slide) const;

    static QByteArray png(const QColor &color, const QSize &size = QSize(640, 240));
    static QString cacheFolder();
};
