#include "platform/resources/ImageDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace ImageDecoding {

namespace {

// Four bytes for each of the bound's pixels, twice over for formats read at eight.
constexpr int AllocationLimitMegabytes = int(MaximumPixels * 8 / (1024 * 1024));

QImage read(QImageReader &reader)
{
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return {};
    const qint64 pixels = qint64(declared.width()) * declared.height();
    if (pixels > MaximumPixels) {
        // Only JPEG scales while it decodes; other readers would allocate the whole bitmap first.
        if (reader.format() != "jpeg")
            return {};
        const double factor = std::sqrt(double(MaximumPixels) / double(pixels));
        reader.setScaledSize(QSize(qMax(1, int(declared.width() * factor)),
                                   qMax(1, int(declared.height() * factor))));
    }
    // Some formats decode more than they declare (a GIF frame may lie outside its screen): the
    // allocation stays within Qt's limit, lowered to what the bound needs, and the result is
    // checked as well.
    QImageReader::setAllocationLimit(AllocationLimitMegabytes);
    const QImage image = reader.read();
    if (qint64(image.width()) * image.height() > MaximumPixels)
        return {};
    return image;
}

} // namespace

QImage fromData(const QByteArray &data)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    QBuffer buffer;
    buffer.setData(data);
    if (data.startsWith(pngSignature)) {
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        return read(reader);
    }
    QImageReader reader(&buffer);
    return read(reader);
}

}
