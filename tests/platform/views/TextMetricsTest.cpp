/*
 * Checks TextMetrics against what a Label actually lays out: the height for a text must equal the
 * label's shown line count times the font's line spacing. A second test checks that line feeds,
 * empty lines and width drive the count, and that a word wider than the line still breaks.
 */
#include "platform/views/Label.h"
#include "platform/views/TextMetrics.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

const QString kShort = QStringLiteral("小型汽车");
const QString kTwoLines = QStringLiteral("小型汽车\n工作日7时至20时限行");
const QString kLong = QStringLiteral("大型货车\n每日6时至22时禁止驶入二环路以内道路（含二环路），"
                                     "持有通行证的车辆按通行证上载明的时间和路线行驶，违者依法处罚。");
const QString kUnbroken = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ");

// How many lines a label of that font size shows for the text at the width, with room for 40.
int drawnLines(const QString &text, int fontSize, int width)
{
    // A 2000-high frame with room for 40 lines, so the count comes from the text and width, not
    // from the frame cutting it.
    Label label;
    label.setFontSize(fontSize);
    label.setNumberOfLines(40);
    label.setText(text);
    label.resize(width, 2000);
    return int(label.visibleLines().size());
}

TEST(TextMetricsTest, HeightIsTheLabelsLinesTimesTheLineSpacing)
{
    for (const int fontSize : {12, 13, 14}) {
        const double lineSpacing = QFontMetricsF(TextMetrics::systemFont(fontSize)).lineSpacing();
        for (const QString &text : {kShort, kTwoLines, kLong, kUnbroken}) {
            SCOPED_TRACE(QStringLiteral("%1px %2").arg(fontSize).arg(text.left(8)).toStdString());
            const int lines = drawnLines(text, fontSize, 300);
            // Both overloads, by size and by font, must give the same height.
            EXPECT_DOUBLE_EQ(TextMetrics::heightForText(text, fontSize, 300), lines * lineSpacing);
            EXPECT_DOUBLE_EQ(TextMetrics::heightForText(text, TextMetrics::systemFont(fontSize), 300), lines * lineSpacing);
        }
    }
}

TEST(TextMetricsTest, LinesFollowBreaksAndTheWidth)
{
    const QFont font = TextMetrics::systemFont(13);
    const double line = QFontMetricsF(font).lineSpacing();
    EXPECT_DOUBLE_EQ(TextMetrics::heightForText(QString(), font, 300), 0);
    EXPECT_DOUBLE_EQ(TextMetrics::heightForText(kShort, font, 300), line);
    EXPECT_DOUBLE_EQ(TextMetrics::heightForText(kTwoLines, font, 300), 2 * line);
    // The empty middle line counts too: a, an empty line, then b, giving 3 lines.
    EXPECT_DOUBLE_EQ(TextMetrics::heightForText(QStringLiteral("a\n\nb"), font, 300), 3 * line);

    // The long text wraps at 300 and wraps more at half that; a word wider than the line breaks.
    const double wide = TextMetrics::heightForText(kLong, font, 300);
    const double narrow = TextMetrics::heightForText(kLong, font, 150);
    EXPECT_GE(wide, 3 * line);
    EXPECT_GT(narrow, wide);
    // kUnbroken has no spaces, yet at 100 wide it must still split into at least 3 lines.
    EXPECT_GE(TextMetrics::heightForText(kUnbroken, font, 100), 3 * line);

    const QSizeF size = TextMetrics::sizeForText(kLong, font, 300);
    EXPECT_LE(size.width(), 300);
    EXPECT_GT(size.width(), 250) << "a wrapped paragraph fills its lines";
}

} // namespace
