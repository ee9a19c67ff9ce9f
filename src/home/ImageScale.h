#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The two image operations behind the banner's placeholder pages.
class ImageScale
{
public:
    // A new image of exactly size (scale 1) holding image scaled to fit and centred; the margins
    // stay transparent.
    static QImage scaleToSize(const QImage &image, const QSize &size);
    // The part of image inside rect, in the image's pixels; what lies outside the image is dropped.
    static QImage getSubImage(const QImage &image, const QRect &rect);
};
