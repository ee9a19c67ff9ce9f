/*
 * Helpers that fit an image into a fixed box and cut a rectangle out of an image, used for the
 * banner's placeholder pages.
 */
#include "home/ImageScale.h"

#include <QPainter>
#include <algorithm>

QImage ImageScale::scaleToSize(const QImage &image, const QSize &size)
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(1);
    result.fill(Qt::transparent);
    if (image.isNull() || size.isEmpty())
        return result;

    // Fits inside using the smaller of the two ratios: 320x240 into 480x180 takes 0.75 and is
    // drawn 240x180 at x 120, y 0.
    const float ratio = std::min(float(size.width()) / float(image.width()),
                                 float(size.height()) / float(image.height()));
    const float drawnWidth = float(image.width()) * ratio;
    const float drawnHeight = float(image.height()) * ratio;
    const int x = int((float(size.width()) - drawnWidth) / 2);
    const int y = int((float(size.height()) - drawnHeight) / 2);

    // Both images use device pixel ratio 1, so painting works in raw pixels.
    QImage source = image;
    source.setDevicePixelRatio(1);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(x, y, drawnWidth, drawnHeight), source);
    return result;
}

QImage ImageScale::getSubImage(const QImage &image, const QRect &rect)
{
    const QRect inside = rect.intersected(image.rect());
    if (inside.isEmpty())
        return QImage();
    return image.copy(inside);
}
