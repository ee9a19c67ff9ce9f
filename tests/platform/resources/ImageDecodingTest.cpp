/*
 * Checks ImageDecoding::fromData on encoded test pictures: that PNG, BMP and JPEG decode to the
 * right size, that cut, foreign or empty bytes give a null image, and that a picture's declared
 * size decides whether it is decoded, refused, or scaled down to fit ImageDecoding::MaximumPixels.
 */
#include "platform/resources/ImageDecoding.h"
#include "support/ReplyBodies.h"

#include <QBuffer>
#include <QColor>
#include <gtest/gtest.h>

namespace {

// Encodes the image into a byte array in the named Qt image format, as a reply body would carry
// it.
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
    // One red corner pixel on a green field lets the lossless formats prove that the exact pixel
    // came through.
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
    // The first 20 bytes of a PNG hold its signature but only part of its header chunk, so the cut
    // must be refused.
    EXPECT_TRUE(ImageDecoding::fromData(png.left(20)).isNull());
    EXPECT_TRUE(ImageDecoding::fromData(QByteArray("not an image")).isNull());
    EXPECT_TRUE(ImageDecoding::fromData(QByteArray()).isNull());
}

TEST(ImageDecodingTest, OnlyPicturesOfASaneDeclaredSizeAreDecoded)
{
    // 2100 × 2100 is 4,410,000 pixels, more than the accepted 2048 × 2048 = 4,194,304; it is
    // expected to be scaled to about 2047 × 2047 (4,190,209) rather than refused.
    QImage wide(2100, 2100, QImage::Format_RGB32); // a little over the bound
    wide.fill(Qt::darkBlue);
    const QByteArray wideJpeg = encoded(wide, "jpeg");

    const struct { const char *name; QByteArray data; QSize size; } cases[] = {
        {"banner-sized PNG", blackPng(640, 240), QSize(640, 240)},
        {"PNG at the bound", blackPng(2048, 2048), QSize(2048, 2048)},
        {"PNG declaring 6000 x 6000", blackPng(6000, 6000), QSize()},
        {"JPEG over the bound, scaled down while decoded", wideJpeg, QSize(2047, 2047)},
        {"GIF whose frame lies outside the screen it declares", // found by the fuzzer
         QByteArray::fromBase64("R0lGODlh/wD//wAAACwAAEACAkQBAAAALAAAAAABAAEAADs="), QSize()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = ImageDecoding::fromData(c.data);
        if (!c.size.isValid()) {
            EXPECT_TRUE(image.isNull()) << image.width() << " x " << image.height();
            continue;
        }
        ASSERT_FALSE(image.isNull());
        // Whatever was declared, a decoded image stays within the pixel bound, and each side must
        // be within 2 of the expected one.
        EXPECT_LE(qint64(image.width()) * image.height(), ImageDecoding::MaximumPixels);
        EXPECT_NEAR(image.width(), c.size.width(), 2);
        EXPECT_NEAR(image.height(), c.size.height(), 2);
    }
}
