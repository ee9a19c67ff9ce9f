#include "platform/views/Label.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Rows of pixels holding ink, grouped into bands: one band per line of text drawn.
struct InkBand
{
    int top;
    int bottom; // inclusive
};

QList<InkBand> inkBands(const QImage &image)
{
    QList<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inBand)
            bands.append({y, y});
        else if (ink)
            bands.last().bottom = y;
        inBand = ink;
    }
    return bands;
}

QString bandsText(const QList<InkBand> &bands)
{
    QStringList parts;
    for (const InkBand &band : bands)
        parts.append(QStringLiteral("%1-%2").arg(band.top).arg(band.bottom));
    return parts.join(QLatin1Char(' '));
}

// Lines drawn within a frame lower than the lines asked for: each line whole, none cut at an edge,
// at most as many as the frame holds, and the last one ending with an ellipsis when text is left.
TEST(LabelLinesTest, ShowsOnlyTheWholeLinesItsFrameHoldsAndEllipsisesTheLast)
{
    const QString paragraph = QStringLiteral("限行道路为二环路以内所有道路含二环路主路辅路以及其他与之相连的道路和桥梁"
                                             "工作日七时至二十时机动车按尾号限行");
    const QString ellipsis = QStringLiteral("…");

    struct Case
    {
        const char *name;
        int height;
        int lines;
        Qt::Alignment alignment;
        QString text;
        int shown;      // lines drawn
        bool truncated; // the last one ends with the ellipsis
    };
    // Line spacings are whole points at these sizes, so a height of n * spacing holds n lines.
    Label probe;
    probe.setFontSize(12);
    const int spacing = int(std::ceil(QFontMetricsF(probe.font()).lineSpacing()));
    const Case cases[] = {
        {"ten lines asked, two fit, centred", 2 * spacing + spacing / 2, 10, Qt::AlignLeft, paragraph, 2, true},
        {"ten lines asked, two fit, top", 2 * spacing + 3, 10, Qt::AlignLeft | Qt::AlignTop, paragraph, 2, true},
        {"ten lines asked, two fit, bottom", 2 * spacing + 3, 10, Qt::AlignRight | Qt::AlignBottom, paragraph, 2, true},
        {"forty lines asked, three fit, centred", 3 * spacing, 40, Qt::AlignCenter, paragraph, 3, true},
        {"the line count below the height", 6 * spacing, 2, Qt::AlignLeft, paragraph, 2, true},
        {"a short text within both", 3 * spacing, 10, Qt::AlignLeft, QStringLiteral("小型汽车"), 1, false},
        {"line feeds beyond the height", 2 * spacing, 10, Qt::AlignCenter, QStringLiteral("限行\n道路\n桥梁\n隧道"), 2, true},
        {"a frame lower than one line still shows it", spacing - 2, 3, Qt::AlignLeft, paragraph, 1, true},
        {"no line count, the height decides", 2 * spacing + 1, 0, Qt::AlignLeft, paragraph, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Label label(QRect(0, 0, 150, c.height));
        label.setFontSize(12);
        label.setBackgroundColor(Qt::white);
        label.setTextAlignment(c.alignment);
        label.setNumberOfLines(c.lines);
        label.setText(c.text);

        const QStringList lines = label.visibleLines();
        ASSERT_EQ(lines.size(), c.shown) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lines.last().endsWith(ellipsis), c.truncated) << lines.last().toStdString();
        const QFontMetricsF metrics(label.font());
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 150);

        const QImage image = label.grab().toImage();
        const QList<InkBand> bands = inkBands(image);
        EXPECT_EQ(bands.size(), c.shown) << bandsText(bands).toStdString();
        if (bands.isEmpty() || c.height < spacing)
            continue;
        // A line cut by the frame leaves its ink on the frame's edge.
        EXPECT_GT(bands.first().top, 0) << bandsText(bands).toStdString();
        EXPECT_LT(bands.last().bottom, c.height - 1) << bandsText(bands).toStdString();
        const int above = bands.first().top;
        const int below = c.height - 1 - bands.last().bottom;
        if (c.alignment & Qt::AlignTop)
            EXPECT_LT(above, spacing / 2) << bandsText(bands).toStdString();
        else if (c.alignment & Qt::AlignBottom)
            EXPECT_LT(below, spacing / 2) << bandsText(bands).toStdString();
        else
            EXPECT_LE(std::abs(above - below), spacing / 2) << bandsText(bands).toStdString();
    }
}

} // namespace
