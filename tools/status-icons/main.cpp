// Draws the road-condition status icons, one per status name of "trafficStatus".
// Usage: status-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// All glyph coordinates below assume this size, with the centre at (28, 28).
constexpr int Side = 56; // pixels; shown at 28 x 28 points

using Glyph = std::function<void(QPainter &)>;

QPen stroke(double width = 4)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The disc is inset 2 px. Its radial gradient is centred at (28, 18.7), a third of the way down,
// with radius 35 (56 / 1.6), lighter at the centre and darker at the rim. The brush is then reset
// and a white 4 px pen is set, so glyphs draw outlines unless they set a brush of their own.
QImage icon(const QColor &color, const Glyph &glyph)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(Side / 2.0, Side / 3.0), Side / 1.6);
    fill.setColorAt(0, color.lighter(125));
    fill.setColorAt(1, color.darker(105));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, Side - 4, Side - 4));
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke());
    glyph(p);
    return image;
}

void clear(QPainter &p)
{
    // A tick: two strokes that share the corner at (25, 38).
    p.drawLine(QPointF(16, 29), QPointF(25, 38));
    p.drawLine(QPointF(25, 38), QPointF(41, 19));
}

void slow(QPainter &p)
{
    // Two chevrons at x 17 and 29, each running from (x, 18) out to (x + 9, 28) and back to (x,
    // 38).
    for (double x : {17.0, 29.0}) {
        p.drawLine(QPointF(x, 18), QPointF(x + 9, 28));
        p.drawLine(QPointF(x + 9, 28), QPointF(x, 38));
    }
}

void jam(QPainter &p)
{
    // The white brush fills the bars; the white pen rounds their outline.
    p.setBrush(Qt::white);
    for (double y : {16.0, 25.0, 34.0})
        p.drawRoundedRect(QRectF(15, y, 26, 5), 2, 2);
}

void accident(QPainter &p)
{
    // An exclamation mark: a stem from y 14 to 32 and a filled dot at y 41.
    p.drawLine(QPointF(28, 14), QPointF(28, 32));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(28, 41), 2.5, 2.5);
}

void works(QPainter &p)
{
    QPainterPath cone;
    cone.moveTo(28, 13);
    cone.lineTo(39, 41);
    cone.lineTo(17, 41);
    cone.closeSubpath();
    p.drawPath(cone);
    p.drawLine(QPointF(22, 30), QPointF(34, 30));
}

void control(QPainter &p)
{
    // A wider 6 px pen gives a single heavy bar.
    p.setPen(stroke(6));
    p.drawLine(QPointF(16, 28), QPointF(40, 28));
}

void closed(QPainter &p)
{
    p.drawLine(QPointF(18, 18), QPointF(38, 38));
    p.drawLine(QPointF(38, 18), QPointF(18, 38));
}

void weather(QPainter &p)
{
    QPainterPath cloud;
    cloud.moveTo(18, 34);
    // arcTo angles are in degrees, counter-clockwise from three o'clock, and the negative spans
    // run clockwise. The three arcs form the cloud's left, top and right bumps.
    cloud.arcTo(QRectF(13, 24, 12, 10), 270, -180);
    cloud.arcTo(QRectF(19, 15, 18, 16), 180, -160);
    cloud.arcTo(QRectF(33, 22, 12, 12), 90, -180);
    cloud.closeSubpath();
    p.drawPath(cloud);
    p.drawLine(QPointF(22, 39), QPointF(20, 44));
    p.drawLine(QPointF(32, 39), QPointF(30, 44));
}

}

int main(int argc, char **argv)
{
    // Must be set before the QGuiApplication is built so that it runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    const struct {
        const char *name; // the status name, UTF-8
        QColor color;
        Glyph glyph;
    } icons[] = {
        {"畅通", QColor(0x27, 0xae, 0x60), clear},
        {"缓行", QColor(0xf1, 0xc4, 0x0f), slow},
        {"拥堵", QColor(0xc0, 0x39, 0x2b), jam},
        {"事故", QColor(0xe6, 0x7e, 0x22), accident},
        {"施工", QColor(0xd3, 0x54, 0x00), works},
        {"管制", QColor(0x29, 0x80, 0xb9), control},
        {"封闭", QColor(0x8e, 0x24, 0x2b), closed},
        {"天气", QColor(0x5d, 0x6d, 0x7e), weather},
    };
    bool ok = true;
    // ok &= keeps going after a failed save, so every icon is still tried, and the exit code is 1
    // if any failed. File names come from the UTF-8 status names.
    for (const auto &i : icons)
        ok &= icon(i.color, i.glyph).save(out.filePath(QString::fromUtf8(i.name) + QStringLiteral(".png")));
    return ok ? 0 : 1;
}
