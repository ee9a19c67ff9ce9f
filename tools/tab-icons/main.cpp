// Draws the tab images of the police-online tabs (30 x 30 points, drawn at scale 2): outlines in
// one grey on a transparent ground, as tab bars show them.
// Usage: tab-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int Side = 60;

QImage tabImage(const std::function<void(QPainter &)> &glyph)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x5b, 0x66), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return image;
}

// A speech bubble with its tail at the lower left.
void bubble(QPainter &p)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 8, 48, 34), 9, 9);
    QPainterPath tail;
    tail.moveTo(14, 40);
    tail.lineTo(10, 54);
    tail.lineTo(26, 41);
    p.drawPath(path.united(tail));
}

// A bubble with a pen line: writing a question.
void ask(QPainter &p)
{
    bubble(p);
    p.drawLine(QPointF(18, 20), QPointF(42, 20));
    p.drawLine(QPointF(18, 30), QPointF(34, 30));
}

// A bubble with a clock: still waiting for its answer.
void unanswered(QPainter &p)
{
    bubble(p);
    p.drawEllipse(QPointF(30, 25), 10, 10);
    p.setPen(QPen(QColor(0x55, 0x5b, 0x66), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 25), QPointF(30, 18));
    p.drawLine(QPointF(30, 25), QPointF(35, 28));
}

// A bubble with a tick: answered.
void answered(QPainter &p)
{
    bubble(p);
    QPainterPath tick;
    tick.moveTo(19, 25);
    tick.lineTo(27, 32);
    tick.lineTo(41, 17);
    p.drawPath(tick);
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = tabImage(ask).save(out.filePath(QStringLiteral("提问1.png")));
    ok &= tabImage(unanswered).save(out.filePath(QStringLiteral("未回复1.png")));
    ok &= tabImage(answered).save(out.filePath(QStringLiteral("已回复1.png")));
    return ok ? 0 : 1;
}
