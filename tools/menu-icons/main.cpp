// Draws the row icons of the service menus (30 x 30 points, drawn at scale 2).
// Usage: menu-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int Side = 60;

QImage icon(const QColor &color, const std::function<void(QPainter &)> &glyph)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1, 1, Side - 2, Side - 2), 12, 12);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return image;
}

// A no-entry sign over a number plate: the city restrictions.
void restriction(QPainter &p)
{
    p.drawEllipse(QPointF(30, 30), 19, 19);
    p.drawLine(QPointF(17, 43), QPointF(43, 17));
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(QRectF(19, 24, 22, 12), 2, 2);
}

// A folded newspaper: the traffic news.
void newspaper(QPainter &p)
{
    p.drawRoundedRect(QRectF(12, 14, 36, 32), 3, 3);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawRect(QRectF(18, 20, 10, 9));
    for (double y : {21.0, 27.0})
        p.drawLine(QPointF(33, y), QPointF(42, y));
    for (double y : {34.0, 40.0})
        p.drawLine(QPointF(18, y), QPointF(42, y));
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = icon(QColor(0xc0, 0x39, 0x2b), restriction).save(out.filePath("qwfb0.png"));
    ok &= icon(QColor(0x29, 0x80, 0xb9), newspaper).save(out.filePath("qwfb1.png"));
    return ok ? 0 : 1;
}
