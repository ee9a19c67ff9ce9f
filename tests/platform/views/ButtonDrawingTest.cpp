/*
 * Checks how Button paints. A disabled title is dimmed unless the disabled state has its own
 * colour, and an image is scaled to the button's size once per size rather than at every paint.
 * The colour checks grab the button and scan every pixel. The scaling check renders into
 * RecordingDevice, whose RecordingEngine logs each image drawn with its cache key, source size and
 * target rectangle. An equal key across two paints therefore means the same scaled image was
 * reused.
 */
#include "platform/views/Button.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The darkest grey of the title's pixels, over a white button.
int darkestGrey(Button &button)
{
    const QImage image = button.grab().toImage();
    // Starts at white, so an image with no darker pixel returns 255.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

bool hasReddish(Button &button)
{
    const QImage image = button.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The disabled colour (230, 20, 20) passes these thresholds. Black and the greys of a
            // dimmed title have equal channels and never pass.
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                return true;
        }
    return false;
}

TEST(ButtonDrawingTest, ADisabledTitleIsDimmedUnlessItsStateHasAColour)
{
    Button button(QRect(0, 0, 120, 40));
    button.setBackgroundColor(Qt::white);
    button.setTitle(QStringLiteral("下一页"));
    button.setTitleColor(Qt::black);
    const int enabled = darkestGrey(button);
    EXPECT_LT(enabled, 60);

    button.setEnabled(false);
    const int disabled = darkestGrey(button);
    // For example, an enabled darkest grey of 0 means the disabled title's darkest pixel must be
    // above 80, and below 250 so that the title has not vanished.
    EXPECT_GT(disabled, enabled + 80) << "a disabled title drawn like an enabled one";
    EXPECT_LT(disabled, 250) << "the disabled title is still there";

    button.setTitleColor(QColor(230, 20, 20), Button::State::Disabled);
    EXPECT_TRUE(hasReddish(button)) << "the disabled state's own colour, undimmed";
    button.setEnabled(true);
    // Once enabled, the black normal-state colour applies again and no red pixel remains.
    EXPECT_FALSE(hasReddish(button));
}

// A paint device that records each image drawn: its data, its size and the rectangle it fills.
class RecordingEngine : public QPaintEngine
{
public:
    struct Drawn
    {
        qint64 key;
        QSizeF source;
        QRectF target;
    };
    QList<Drawn> drawn;

    // Declares every feature so that the painter hands images to this engine as they are rather
    // than emulating them.
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        // Both image paths record an image cache key, so pixmaps and images are compared the same
        // way.
        drawn.append({pm.toImage().cacheKey(), sr.size(), r});
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        drawn.append({image.cacheKey(), sr.size(), r});
    }
    // Shapes and text are dropped, so only images are counted.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but must return a non-const engine.
    mutable RecordingEngine engine;

protected:
    // Reports a 640×640 device at 96 dpi with a pixel ratio of 1, so no device scaling alters the
    // recorded sizes. Every other metric is 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmWidthMM:
            return 640;
        case PdmHeight:
        case PdmHeightMM:
            return 640;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a ratio of 1, the scaled ratio equals the scale factor itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return 1;
        }
    }
};

// A slide's picture is drawn at the button's size; it is scaled to that size once, not again at
// every paint (the banner repaints many times a second while it turns a page).
TEST(ButtonDrawingTest, AnImageIsScaledOncePerSizeNotAtEveryPaint)
{
    QImage picture(640, 240, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    const struct
    {
        const char *name;
        bool background;
        Button::ContentMode mode;
    } cases[] = {
        {"background image", true, Button::ContentMode::ScaleAspectFit},
        {"image, aspect fit", false, Button::ContentMode::ScaleAspectFit},
        {"image, aspect fill", false, Button::ContentMode::ScaleAspectFill},
        {"image, scale to fill", false, Button::ContentMode::ScaleToFill},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Button button(QRect(0, 0, 320, 120));
        button.setImageContentMode(c.mode);
        if (c.background)
            button.setBackgroundImage(picture);
        else
            button.setImage(picture);

        // Resizes the button and renders it into a fresh device, so each call returns only that
        // paint's images.
        auto paint = [&button](const QSize &size) {
            button.resize(size);
            RecordingDevice device;
            QPainter painter(&device);
            button.render(&painter);
            painter.end();
            return device.engine.drawn;
        };
        const auto first = paint(QSize(320, 120));
        const auto second = paint(QSize(320, 120));
        // Exactly one image per paint: for a background image, no second image is drawn on top of
        // it.
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        // Drawn pixel for pixel: the painter scales nothing.
        EXPECT_EQ(first.first().source, first.first().target.size());
        EXPECT_EQ(first.first().key, second.first().key) << "scaled again for the same size";

        const auto resized = paint(QSize(160, 60));
        ASSERT_EQ(resized.size(), 1);
        EXPECT_EQ(resized.first().source, resized.first().target.size());
        // Going from 320×120 to 160×60 must produce a newly scaled image, so a cached image is
        // tied to its size.
        EXPECT_NE(resized.first().key, first.first().key);
    }
}

} // namespace
