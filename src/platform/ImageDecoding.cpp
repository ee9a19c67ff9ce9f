/*
 * Checks for the PNG signature first and forces the built-in PNG reader; anything else, or a PNG
 * that reader fails on, falls back to QImage::fromData.
 */
#include "ImageDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace ImageDecoding {

QImage fromData(const QByteArray &data)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.startsWith(pngSignature)) {
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return QImage::fromData(data);
}

}
