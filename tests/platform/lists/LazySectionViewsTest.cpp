// Lists of very many sections: section titles get views only while they are in sight, as rows get
// cells, and a scroll step costs the same whatever the number of sections.
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "support/WaitUntil.h"

#include "support/ThreadCpuClock.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row per section, each section titled after its number unless titles are off.
struct ManySections : TableViewDataSource, TableViewDelegate
{
    int sections = 0;
    bool titled = true;
    QString prefix = QStringLiteral("第");

    int numberOfSectionsInTableView(TableView *) override { return sections; }
    int numberOfRowsInSection(TableView *, int) override { return 1; }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        return titled ? prefix + QString::number(section) : QString();
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        cell->textLabel()->setText(QString::number(indexPath.section));
        return cell;
    }
};

class LazySectionViewsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        window.reset();
        spinEventLoop();
    }

    TableView *showTable(int sections, bool titled = true)
    {
        list.sections = sections;
        list.titled = titled;
        window = std::make_unique<QWidget>();
        window->resize(320, 568);
        table = new TableView(TableView::Style::Plain, window.get());
        table->setGeometry(0, 0, 320, 440);
        table->setRowHeight(75);
        table->registerClass(QStringLiteral("Cell"), [] { return new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell")); });
        table->setDataSource(&list);
        table->setDelegate(&list);
        window->show();
        EXPECT_TRUE(waitUntil([this] { return !table->visibleCells().isEmpty(); }));
        return table;
    }

    int titleViews() const
    {
        return int(table->findChildren<QWidget *>(QStringLiteral("tableSectionTitle")).size());
    }

    // Every section that shows part of itself has its title drawn at the top of what shows of it,
    // and no other title is drawn.
    void expectTitlesOfSectionsInSight()
    {
        const double top = table->contentOffset().y();
        const double bottom = top + table->height();
        QStringList expected;
        // Sections are 97 points high: 22 of title, 75 of row.
        const int from = qMax(0, int(top / 97) - 2);
        const int to = qMin(list.sections, int(bottom / 97) + 2);
        for (int s = from; s < to; ++s) {
            const QRectF header = table->rectForHeaderInSection(s);
            const double sectionBottom = table->rectForRowAtIndexPath(IndexPath{s, 0}).bottom();
            if (sectionBottom <= top || header.top() >= bottom)
                continue;
            expected.append(list.prefix + QString::number(s));
            QWidget *view = table->headerViewForSection(s);
            ASSERT_NE(view, nullptr) << s;
            EXPECT_TRUE(view->isVisibleTo(table)) << s;
            const QRect frame = table->contentFrame(view);
            EXPECT_EQ(frame.top(), qRound(qMin(qMax(header.top(), top), sectionBottom - header.height()))) << s;
            EXPECT_EQ(frame.height(), 22) << s;
        }
        QStringList drawn;
        for (Label *label : table->findChildren<Label *>(QStringLiteral("tableSectionTitleLabel"))) {
            const QWidget *view = label->parentWidget();
            const QRect frame = table->contentFrame(const_cast<QWidget *>(view));
            if (label->isVisibleTo(table) && frame.bottom() >= top && frame.top() < bottom)
                drawn.append(label->text());
        }
        drawn.sort();
        expected.sort();
        EXPECT_EQ(drawn, expected);
    }

    // The cheapest of a few rounds of small scroll steps, in ms of the main thread's processor time.
    double fastestScrollRound()
    {
        double fastest = 1e9;
        for (int round = 0; round < 5; ++round) {
            const double start = table->contentSize().height() / 2;
            const ThreadCpuClock clock;
            for (int step = 0; step < 200; ++step)
                table->setContentOffset(QPointF(0, start + step));
            fastest = qMin(fastest, clock.elapsedNanoseconds() / 1e6);
        }
        return fastest;
    }

    ManySections list;
    std::unique_ptr<QWidget> window;
    TableView *table = nullptr;
};

} // namespace

TEST_F(LazySectionViewsTest, TitlesHaveViewsOnlyWhileTheirSectionsAreInSight)
{
    showTable(100000);
    EXPECT_LT(titleViews(), 20);
    expectTitlesOfSectionsInSight();
    EXPECT_EQ(table->headerViewForSection(50000), nullptr);

    // Down through the middle in steps that are not a section's height, then far down and back.
    for (const double offset : {60.0, 61.0, 97.0, 5000.0, 5001.0, 48.5 * 97 * 1000, 97.0 * 100000 - 440, 0.0}) {
        SCOPED_TRACE(offset);
        table->setContentOffset(QPointF(0, offset));
        expectTitlesOfSectionsInSight();
        EXPECT_LT(titleViews(), 20);
    }
}

TEST_F(LazySectionViewsTest, AReloadShowsTheNewTitlesInTheViewsItReuses)
{
    showTable(1000);
    table->setContentOffset(QPointF(0, 97 * 500));
    list.prefix = QStringLiteral("段");
    table->reloadData();
    expectTitlesOfSectionsInSight();

    // Fewer sections than the offset reaches: the old views all go out of sight.
    list.sections = 3;
    table->reloadData();
    table->setContentOffset(QPointF(0, 0));
    expectTitlesOfSectionsInSight();
    EXPECT_LT(titleViews(), 20);
}

TEST_F(LazySectionViewsTest, AScrollStepCostsTheSameWhateverTheNumberOfSections)
{
    showTable(1000, false);
    fastestScrollRound();
    const double few = fastestScrollRound();
    window.reset();
    showTable(100000, false);
    fastestScrollRound();
    const double many = fastestScrollRound();
    std::printf("[   COST   ] 200 scroll steps: %.1f ms through 1,000 sections, %.1f ms through 100,000\n", few, many);
    EXPECT_LT(many, 3 * few + 5) << "200 steps: " << few << " ms through 1,000 sections, " << many
                                 << " ms through 100,000";
}
