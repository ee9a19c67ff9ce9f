/*
 * Decides whether a received body is worth storing in the banner's cache.
 */
#include "home/ResourceCacheRules.h"

#include "common/service/readers/SlideListReply.h"
#include "platform/resources/ImageDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace ResourceCacheRules {

bool isSlideList(const QByteArray &body)
{
    return SlideListReply::isUsable(body);
}

bool isSlideImage(const QByteArray &body)
{
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    // The declared size is read from the header before any full decode, and the product is taken
    // in 64 bits.
    const QSize declared = QImageReader(&buffer).size();
    if (!declared.isValid() || qint64(declared.width()) * declared.height() > ImageDecoding::MaximumPixels)
        return false;
    return !ImageDecoding::fromData(body).isNull();
}

} // namespace ResourceCacheRules
