/*
 * Checks two image helpers: scaleToSize, which fits an image inside a target size keeping its
 * aspect ratio, centres it and leaves the margins transparent, and getSubImage, which cuts a
 * rectangle clipped to the image's bounds. Every source is a solid-colour image, so a pixel's
 * colour or alpha shows whether the source landed there.
 */
#include "home/ImageScale.h"

#include <gtest/gtest.h>

namespace {

// Premultiplied ARGB, so a margin that was left transparent reads back with alpha 0.
QImage filled(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(ImageScale, ScaleToSizeFitsAndCentresWithTransparentMargins)
{
    struct Case
    {
        QSize source;
        QSize target;
        QRect drawn; // where the source lands
    };
    // Each drawn rect follows scale = min(target width / source width, target height / source
    // height). For example, 100x50 into 480x180 gives min(4.8, 3.6) = 3.6, so the image is 360x180
    // at x = (480 - 360) / 2 = 60. Likewise, 10x10 into 30x20 gives min(3, 2) = 2, so the image is
    // 20x20 at x = 5.
    const Case cases[] = {
        {{100, 50}, {480, 180}, {60, 0, 360, 180}},  // height limits: ratio 3.6
        {{480, 100}, {480, 180}, {0, 40, 480, 100}}, // width limits: ratio 1
        {{10, 10}, {30, 20}, {5, 0, 20, 20}},        // smaller source grows
        {{480, 180}, {480, 180}, {0, 0, 480, 180}},  // same size stays
    };
    for (const Case &c : cases) {
        const QImage result = ImageScale::scaleToSize(filled(c.source.width(), c.source.height(), Qt::red), c.target);
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height());
        ASSERT_EQ(result.size(), c.target);
        EXPECT_EQ(result.devicePixelRatio(), 1.0);
        // The rect is shrunk by one pixel so that smoothing at the drawn edges cannot change the
        // checked colour.
        const QRect inner = c.drawn.adjusted(1, 1, -1, -1);
        EXPECT_EQ(result.pixelColor(inner.topLeft()), QColor(Qt::red));
        EXPECT_EQ(result.pixelColor(inner.bottomRight()), QColor(Qt::red));
        // Margins are probed only on the axis that has them, two pixels out from the drawn edge.
        if (c.drawn.left() > 0) {
            EXPECT_EQ(result.pixelColor(c.drawn.left() - 2, c.drawn.center().y()).alpha(), 0);
            EXPECT_EQ(result.pixelColor(c.drawn.right() + 2, c.drawn.center().y()).alpha(), 0);
        }
        if (c.drawn.top() > 0) {
            EXPECT_EQ(result.pixelColor(c.drawn.center().x(), c.drawn.top() - 2).alpha(), 0);
            EXPECT_EQ(result.pixelColor(c.drawn.center().x(), c.drawn.bottom() + 2).alpha(), 0);
        }
    }
}

TEST(ImageScale, ScaleToSizeReadsPixelsNotPoints)
{
    QImage retina = filled(200, 100, Qt::blue);
    retina.setDevicePixelRatio(2);
    const QImage result = ImageScale::scaleToSize(retina, QSize(400, 100));
    // ratio min(2, 1) = 1: drawn 200 x 100 at x = 100.
    EXPECT_EQ(result.pixelColor(110, 50), QColor(Qt::blue));
    // x = 90 and x = 310 lie just outside the drawn span, which runs from 100 to 299.
    EXPECT_EQ(result.pixelColor(90, 50).alpha(), 0);
    EXPECT_EQ(result.pixelColor(310, 50).alpha(), 0);
}

TEST(ImageScale, GetSubImageCutsToTheRectangleInsideTheImage)
{
    QImage image = filled(480, 180, Qt::white);
    image.setPixelColor(80, 0, Qt::green);
    image.setPixelColor(399, 119, Qt::blue);

    // The rectangle's corner (80, 0) becomes (0, 0) and (399, 119) becomes (319, 119), so the
    // marked pixels show that the cut is not shifted.
    const QImage banner = ImageScale::getSubImage(image, QRect(80, 0, 320, 120));
    ASSERT_EQ(banner.size(), QSize(320, 120));
    EXPECT_EQ(banner.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(banner.pixelColor(319, 119), QColor(Qt::blue));

    // A wider screen asks for more than the image holds: the outside part is dropped.
    EXPECT_EQ(ImageScale::getSubImage(image, QRect(80, 0, 414, 155)).size(), QSize(400, 155));
    // Above, x from 80 with width 414 runs past 480 and is clipped to 400, while height 155 fits
    // within 180. A rectangle lying wholly outside the image gives a null image.
    EXPECT_TRUE(ImageScale::getSubImage(image, QRect(500, 0, 10, 10)).isNull());
}

}
