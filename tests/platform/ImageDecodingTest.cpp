/*
 * Round-trips a small image through Qt's encoders into ImageDecoding::fromData. It checks the size
 * for PNG, BMP and JPEG, one exact pixel for the two lossless formats, and a null image for
 * truncated, non-image or empty data.
 */
#include "platform/ImageDecoding.h"

#include <QBuffer>
#include <QColor>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage sample()
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // One distinct corner pixel shows the decoder kept pixel order, not just the size.
    image.setPixel(7, 3, qRgb(250, 0, 0));
    return image;
}

}

TEST(ImageDecodingTest, DecodesPngAndOtherFormatsAlike)
{
    for (const char *format : {"png", "bmp", "jpeg"}) {
        SCOPED_TRACE(format);
        const QImage image = ImageDecoding::fromData(encoded(sample(), format));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(8, 4));
        if (QByteArray(format) != "jpeg") { // lossy
            EXPECT_EQ(image.pixel(7, 3), qRgb(250, 0, 0));
        }
    }
}

TEST(ImageDecodingTest, BrokenOrEmptyDataGivesNoImage)
{
    const QByteArray png = encoded(sample(), "png");
    // Twenty bytes keep the start of a real PNG but cut off the image data.
    EXPECT_TRUE(ImageDecoding::fromData(png.left(20)).isNull());
    EXPECT_TRUE(ImageDecoding::fromData(QByteArray("not an image")).isNull());
    EXPECT_TRUE(ImageDecoding::fromData(QByteArray()).isNull());
}
