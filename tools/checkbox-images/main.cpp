// Draws the vehicle form's check box images, checked and unchecked.
// Usage: checkbox-images <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Side = 36; // pixels; shown at 18 x 18 points on a scale-2 screen

// Draws one box image as a rounded square inset 2 pixels on each side (32 x 32), outlined with a
// 2.5-pixel pen. The checked box is filled with its outline colour and gets a white tick.
QImage box(bool checked)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(2, 2, Side - 4, Side - 4);
    p.setPen(QPen(checked ? QColor(0x1e, 0x6f, 0xd9) : QColor(0x8a, 0x8a, 0x8a), 2.5));
    p.setBrush(checked ? QColor(0x1e, 0x6f, 0xd9) : Qt::white);
    p.drawRoundedRect(frame, 6, 6);
    if (checked) {
        QPainterPath tick;
        // The tick's three points are pixel coordinates within the 36-pixel image.
        tick.moveTo(9, 18.5);
        tick.lineTo(15.5, 25);
        tick.lineTo(27, 11);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Because of &=, a failed first save still lets the second run, and the exit code is 1 if
    // either save failed.
    bool ok = box(true).save(out.filePath(QStringLiteral("checkbox_on.png")));
    ok &= box(false).save(out.filePath(QStringLiteral("checkbox_off.png")));
    return ok ? 0 : 1;
}
