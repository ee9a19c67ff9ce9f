// Draws the home menu's tile images, the banner's placeholder picture and its page dots.
// Usage: tile-images <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// All glyph coordinates below assume this size, with the centre at (46, 46).
constexpr int Side = 92; // pixels; shown at 46 x 46 points on a scale-2 screen

using Glyph = std::function<void(QPainter &)>;

QPen stroke(double width = 5)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage tile(const QColor &color, const Glyph &glyph)
{
    // The tile is a rounded square inset 2 px with corner radius 20. Its vertical gradient runs
    // from lighter(115) at the top to darker(110) at the bottom. The brush is then reset and a
    // white 5 px pen is set, so glyphs draw outlines unless they set a brush of their own.
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, Side);
    fill.setColorAt(0, color.lighter(115));
    fill.setColorAt(1, color.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, Side - 4, Side - 4), 20, 20);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke());
    glyph(p);
    return image;
}

void road(QPainter &p)
{
    // Two edges close together at the top and wider apart at the bottom; then three 8 px dashes
    // down x = 46 with a thinner 4 px pen.
    p.drawLine(QPointF(38, 20), QPointF(20, 72));
    p.drawLine(QPointF(54, 20), QPointF(72, 72));
    p.setPen(stroke(4));
    for (double y : {24.0, 40.0, 58.0})
        p.drawLine(QPointF(46, y), QPointF(46, y + 8));
}

void car(QPainter &p)
{
    QPainterPath body;
    // A closed outline of body and cabin. The filled wheels of radius 6 at y 62 overlap its bottom
    // edge at y 60.
    body.moveTo(16, 60);
    body.lineTo(16, 48);
    body.lineTo(28, 46);
    body.lineTo(36, 32);
    body.lineTo(60, 32);
    body.lineTo(68, 46);
    body.lineTo(76, 48);
    body.lineTo(76, 60);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(30, 62), 6, 6);
    p.drawEllipse(QPointF(62, 62), 6, 6);
}

void card(QPainter &p)
{
    // A card with a portrait circle and a line beneath it, and three text lines on the right.
    p.drawRoundedRect(QRectF(16, 26, 60, 40), 6, 6);
    p.drawEllipse(QPointF(32, 42), 6, 6);
    p.drawLine(QPointF(24, 58), QPointF(40, 58));
    p.drawLine(QPointF(48, 38), QPointF(66, 38));
    p.drawLine(QPointF(48, 48), QPointF(66, 48));
    p.drawLine(QPointF(48, 58), QPointF(60, 58));
}

void pin(QPainter &p)
{
    QPainterPath marker;
    marker.moveTo(46, 76);
    // The outline starts at the tip (46, 76) and curves up the left side. arcTo then sweeps the
    // upper half of a 40 x 40 circle centred at (46, 38), from 180 degrees clockwise over the top
    // to 0. A second curve returns to the tip. The hole of radius 7 shares that centre.
    marker.cubicTo(28, 54, 26, 44, 26, 38);
    marker.arcTo(QRectF(26, 18, 40, 40), 180, -180);
    marker.cubicTo(66, 44, 64, 54, 46, 76);
    p.drawPath(marker);
    p.drawEllipse(QPointF(46, 38), 7, 7);
}

void bubble(QPainter &p)
{
    QPainterPath talk;
    talk.addRoundedRect(QRectF(16, 20, 60, 40), 10, 10);
    p.drawPath(talk);
    // The tail is two separate lines rather than part of the path, so the outline stays open where
    // they meet it. The three dots are filled white.
    p.drawLine(QPointF(30, 60), QPointF(26, 74));
    p.drawLine(QPointF(26, 74), QPointF(42, 60));
    p.setBrush(Qt::white);
    for (double x : {34.0, 46.0, 58.0})
        p.drawEllipse(QPointF(x, 40), 2.5, 2.5);
}

void megaphone(QPainter &p)
{
    QPainterPath horn;
    horn.moveTo(20, 38);
    horn.lineTo(34, 38);
    horn.lineTo(64, 22);
    horn.lineTo(64, 70);
    horn.lineTo(34, 54);
    horn.lineTo(20, 54);
    horn.closeSubpath();
    // A closed horn shape, plus a handle line below it.
    p.drawPath(horn);
    p.drawLine(QPointF(32, 56), QPointF(38, 72));
    // drawArc takes 1/16 degrees: starting at -60 and spanning 120 draws an arc from -60 to +60
    // degrees around three o'clock, on the open side of the horn.
    p.drawArc(QRectF(62, 34, 16, 24), -60 * 16, 120 * 16);
}

void warning(QPainter &p)
{
    QPainterPath triangle;
    triangle.moveTo(46, 16);
    triangle.lineTo(78, 72);
    triangle.lineTo(14, 72);
    triangle.closeSubpath();
    p.drawPath(triangle);
    p.drawLine(QPointF(46, 36), QPointF(46, 54));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(46, 63), 2.5, 2.5);
}

void bus(QPainter &p)
{
    // The body has a divider at y 46, a top bar and two legs below. The filled lights of radius 3
    // sit at y 56.
    p.drawRoundedRect(QRectF(22, 16, 48, 52), 8, 8);
    p.drawLine(QPointF(22, 46), QPointF(70, 46));
    p.drawLine(QPointF(30, 24), QPointF(62, 24));
    p.drawLine(QPointF(30, 68), QPointF(30, 76));
    p.drawLine(QPointF(62, 68), QPointF(62, 76));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 56), 3, 3);
    p.drawEllipse(QPointF(60, 56), 3, 3);
}

void globe(QPainter &p)
{
    // The outer circle has radius 28. A 12-wide ellipse gives the meridian, and two lines give the
    // equator and the axis.
    p.drawEllipse(QPointF(46, 46), 28, 28);
    p.drawEllipse(QPointF(46, 46), 12, 28);
    p.drawLine(QPointF(18, 46), QPointF(74, 46));
    p.drawLine(QPointF(46, 18), QPointF(46, 74));
}

void book(QPainter &p)
{
    QPainterPath pages;
    // The two pages are one closed path that meets at the spine, x = 46. The spine line is drawn
    // over it.
    pages.moveTo(46, 28);
    pages.cubicTo(36, 22, 24, 22, 16, 26);
    pages.lineTo(16, 68);
    pages.cubicTo(24, 64, 36, 64, 46, 70);
    pages.cubicTo(56, 64, 68, 64, 76, 68);
    pages.lineTo(76, 26);
    pages.cubicTo(68, 22, 56, 22, 46, 28);
    pages.closeSubpath();
    p.drawPath(pages);
    p.drawLine(QPointF(46, 28), QPointF(46, 70));
}

void grid(QPainter &p)
{
    // Two rows of two 20 px squares, one every 26 px (6 px gaps), covering 22 to 68 on each axis.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            p.drawRoundedRect(QRectF(22 + column * 26, 22 + row * 26, 20, 20), 4, 4);
    }
}

void envelope(QPainter &p)
{
    // The flap's two lines meet at (46, 50), inside the rounded outline.
    p.drawRoundedRect(QRectF(16, 26, 60, 40), 4, 4);
    p.drawLine(QPointF(18, 28), QPointF(46, 50));
    p.drawLine(QPointF(46, 50), QPointF(74, 28));
}

void fuelPump(QPainter &p)
{
    // The pump body has a window line. The hose goes out to x 66 and down, then back to x 58.
    p.drawRoundedRect(QRectF(22, 20, 32, 54), 4, 4);
    p.drawLine(QPointF(28, 36), QPointF(48, 36));
    p.drawLine(QPointF(54, 30), QPointF(66, 38));
    p.drawLine(QPointF(66, 38), QPointF(66, 64));
    p.drawLine(QPointF(66, 64), QPointF(58, 64));
}

void handset(QPainter &p)
{
    QPainterPath phone;
    // An open curve stroked with a 12 px pen: the thickness of the line alone forms the handset.
    phone.moveTo(28, 20);
    phone.cubicTo(18, 26, 18, 40, 30, 56);
    phone.cubicTo(42, 72, 58, 78, 68, 70);
    p.setPen(stroke(12));
    p.drawPath(phone);
}

// A menu icon: a tile shown at 30 x 30 points.
QImage icon(const QColor &color, const Glyph &glyph)
{
    // Draws a full 92 px tile and scales it to 60 x 60. Since the tile is square, KeepAspectRatio
    // does not change the size. Pens shrink in proportion, 5 px to about 3.3.
    return tile(color, glyph).scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A telephone receiver, for the directory.
void receiver(QPainter &p)
{
    // One closed outline: the mouthpiece end, a curved grip, the earpiece end and the curved back.
    QPainterPath receiver;
    receiver.moveTo(28, 18);
    receiver.lineTo(38, 18);
    receiver.lineTo(42, 34);
    receiver.lineTo(34, 40);
    receiver.cubicTo(38, 52, 42, 56, 52, 60);
    receiver.lineTo(58, 52);
    receiver.lineTo(74, 56);
    receiver.lineTo(74, 66);
    receiver.cubicTo(74, 72, 68, 76, 62, 74);
    receiver.cubicTo(40, 68, 24, 52, 18, 30);
    receiver.cubicTo(16, 24, 22, 18, 28, 18);
    p.drawPath(receiver);
}

QImage dot(const QColor &color)
{
    // A 12 x 12 image with a 10 px disc inset 1 px. With no pen, the disc does not grow past its
    // rectangle.
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return image;
}

// A grey picture frame with a mountain and a sun, centred in a wide banner.
QImage imageNotFound()
{
    // The image is not cleared first, because fillRect below covers all of it. The frame is
    // centred across (190 + 50 = 240, half of 480), but its vertical centre is 80, not 90. The
    // filled sun uses the same grey as the outlines.
    QImage image(480, 180, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 180);
    fill.setColorAt(0, QColor(0xe6, 0xe8, 0xec));
    fill.setColorAt(1, QColor(0xc9, 0xcd, 0xd4));
    p.fillRect(image.rect(), fill);
    const QColor ink(0x8a, 0x91, 0x9c);
    p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(190, 40, 100, 80), 8, 8);
    QPainterPath hills;
    hills.moveTo(196, 112);
    hills.lineTo(226, 78);
    hills.lineTo(246, 98);
    hills.lineTo(260, 86);
    hills.lineTo(284, 112);
    p.drawPath(hills);
    p.setBrush(ink);
    p.drawEllipse(QPointF(268, 62), 7, 7);
    return image;
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    const struct {
        const char *name;
        QColor color;
        Glyph glyph;
    } tiles[] = {
        {"tile_sslk", QColor(0x2e, 0x86, 0xde), road},
        {"tile_jdccx", QColor(0x27, 0xae, 0x60), car},
        {"tile_jszcx", QColor(0xe6, 0x7e, 0x22), card},
        {"tile_cxck", QColor(0x16, 0xa0, 0x85), pin},
        {"tile_jjzx", QColor(0x29, 0x80, 0xb9), bubble},
        {"tile_qwfb", QColor(0xc0, 0x39, 0x2b), megaphone},
        {"tile_sgcl", QColor(0xf3, 0x9c, 0x12), warning},
        {"tile_bmfw", QColor(0x8e, 0x44, 0xad), bus},
        {"tile_wscgs", QColor(0x34, 0x49, 0x5e), globe},
        {"tile_xsxt", QColor(0xd3, 0x54, 0x00), book},
        {"tile_gdfw", QColor(0x7f, 0x8c, 0x8d), grid},
        {"tile_yjfk", QColor(0x5d, 0x6d, 0x7e), envelope},
        // The convenience-services menu's row icons: map, airport buses, service areas.
        {"bmfw0", QColor(0x16, 0xa0, 0x85), pin},
        {"bmfw1", QColor(0x29, 0x80, 0xb9), bus},
        {"bmfw2", QColor(0xe6, 0x7e, 0x22), fuelPump},
        // The online vehicle office's rows: service guide, police directory, violation codes.
        {"wscgs0", QColor(0x16, 0xa0, 0x85), book},
        {"wscgs1", QColor(0x29, 0x80, 0xb9), receiver},
        {"wscgs2", QColor(0xc0, 0x39, 0x2b), warning},
    };
    bool ok = true;
    // Tiles are saved at the full 92 px; the accident icons below go through icon() and come out
    // at 60 px.
    for (const auto &t : tiles)
        ok &= tile(t.color, t.glyph).save(out.filePath(QString::fromLatin1(t.name) + ".png"));
    const struct {
        const char *name;
        QColor color;
        Glyph glyph;
    } accidentIcons[] = {
        {"sgcl00", QColor(0x27, 0xae, 0x60), car},
        {"sgcl10", QColor(0xc0, 0x39, 0x2b), warning},
        {"sgcl11", QColor(0x29, 0x80, 0xb9), grid},
        {"sgcl20", QColor(0x16, 0xa0, 0x85), book},
        {"sgcl21", QColor(0x8e, 0x44, 0xad), book},
        {"sgcl30", QColor(0xe6, 0x7e, 0x22), card},
        {"l_sgcl_xcbj", QColor(0x27, 0xae, 0x60), handset},
    };
    for (const auto &t : accidentIcons)
        ok &= icon(t.color, t.glyph).save(out.filePath(QString::fromLatin1(t.name) + ".png"));
    // Two page dots: a.png is opaque white and d.png is white at alpha 110 of 255.
    ok &= dot(Qt::white).save(out.filePath("a.png"));
    ok &= dot(QColor(255, 255, 255, 110)).save(out.filePath("d.png"));
    ok &= imageNotFound().save(out.filePath("imageNotFound.png"));
    return ok ? 0 : 1;
}
