/*
 * Checks the three-line cell. Loading its interface file must connect titleLabel, dateLabel and
 * detailLabel to the named labels inside contentView, each with its own font size and a 20-line
 * limit. setName, setDate and setDec must show, clear and skip texts as expected, and a long
 * description must be elided at its end.
 */
#include "common/ui/CxckCustomCell.h"
#include "platform/views/Label.h"

#include <gtest/gtest.h>

namespace {

TEST(CxckCustomCell, FindsItsThreeLabelsInTheInterfaceFile)
{
    CxckCustomCell cell;
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("CustomCellIdentifier"));

    struct Outlet
    {
        Label *label;
        const char *name;
        int pixelSize;
    };
    // The pixel sizes 13, 11 and 12 all differ, so a swapped outlet would fail here as well as in
    // the name lookup.
    const Outlet outlets[] = {
        {cell.titleLabel, "titleLabel", 13},
        {cell.dateLabel, "dateLabel", 11},
        {cell.detailLabel, "detailLabel", 12},
    };
    for (const Outlet &o : outlets) {
        SCOPED_TRACE(o.name);
        ASSERT_NE(o.label, nullptr);
        // The member and the child found by object name must be the very same pointer.
        EXPECT_EQ(cell.findChild<Label *>(QString::fromLatin1(o.name)), o.label);
        EXPECT_TRUE(cell.contentView()->isAncestorOf(o.label));
        EXPECT_EQ(o.label->font().pixelSize(), o.pixelSize);
        EXPECT_EQ(o.label->numberOfLines(), 20);
        EXPECT_FALSE(o.label->geometry().isEmpty());
        EXPECT_TRUE(o.label->text().isEmpty());
    }
    // The three lines stand one below the other.
    EXPECT_LT(cell.titleLabel->geometry().bottom(), cell.dateLabel->geometry().top());
    EXPECT_LT(cell.dateLabel->geometry().bottom(), cell.detailLabel->geometry().top());
}

TEST(CxckCustomCell, ShowsANewRowAndClearsLinesTheRowLacks)
{
    CxckCustomCell cell;
    cell.setName(QStringLiteral("春运出行提示"));
    cell.setDate(QStringLiteral("2024-01-20 08:00"));
    cell.setDec(QStringLiteral("请提前规划路线"));
    EXPECT_EQ(cell.titleLabel->text(), QStringLiteral("春运出行提示"));
    EXPECT_EQ(cell.dateLabel->text(), QStringLiteral("2024-01-20 08:00"));
    EXPECT_EQ(cell.detailLabel->text(), QStringLiteral("请提前规划路线"));

    // Reused for a one-line row ("无出行信息").
    cell.setName(QStringLiteral("无出行信息"));
    cell.setDate(QString());
    cell.setDec(QString());
    EXPECT_EQ(cell.titleLabel->text(), QStringLiteral("无出行信息"));
    EXPECT_TRUE(cell.dateLabel->text().isEmpty());
    EXPECT_TRUE(cell.detailLabel->text().isEmpty());
    // date() gives back the value last set, so passing an empty QString leaves it empty too.
    EXPECT_TRUE(cell.date().isEmpty());
}

TEST(CxckCustomCell, TheSameTextLeavesTheLabelUntouched)
{
    CxckCustomCell cell;
    cell.setName(QStringLiteral("A"));
    cell.setDate(QStringLiteral("B"));
    cell.setDec(QStringLiteral("C"));
    // Something else wrote to the labels since; giving the same texts again must not touch them.
    for (Label *label : {cell.titleLabel, cell.dateLabel, cell.detailLabel})
        label->setText(QStringLiteral("untouched"));
    // The setters compare with the texts last given to them, not with what the labels show now.
    // Repeating A, B and C therefore writes nothing, while the new A2 does.
    cell.setName(QStringLiteral("A"));
    cell.setDate(QStringLiteral("B"));
    cell.setDec(QStringLiteral("C"));
    for (Label *label : {cell.titleLabel, cell.dateLabel, cell.detailLabel})
        EXPECT_EQ(label->text(), QStringLiteral("untouched"));

    cell.setName(QStringLiteral("A2"));
    EXPECT_EQ(cell.titleLabel->text(), QStringLiteral("A2"));
}

TEST(CxckCustomCell, ALongDescriptionIsCutAtTheTail)
{
    CxckCustomCell cell;
    // At 320 by 90, sixty repetitions of the phrase cannot fit. The last visible line must end in
    // the ellipsis character U+2026, with no more than 20 lines shown.
    cell.resize(320, 90);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("高速公路出行安全提示 ");
    cell.setDec(text);
    const QStringList lines = cell.detailLabel->visibleLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines.size(), 20);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
}

}
