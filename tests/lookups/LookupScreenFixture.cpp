#include "LookupScreenFixture.h"

#include "common/ScreenMetrics.h"
#include "platform/MainScreen.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <algorithm>

void LookupScreenFixture::SetUp()
{
    ScreenFixture::SetUp();
    ASSERT_TRUE(m_home.isValid());
    m_settings.set("TAVRIN_HOME_DIRECTORY", m_home.path().toUtf8());
    api = startApiService();
    ASSERT_NE(api, nullptr);
    // As launch records them.
    ScreenMetrics::record(MainScreen::bounds().width(), MainScreen::bounds().height());
}

void LookupScreenFixture::TearDown()
{
    ScreenFixture::TearDown();
    m_settings.restore();
}

void LookupScreenFixture::open(std::shared_ptr<Screen> screen, const QString &title)
{
    push(std::move(screen), title);
}

QStringList LookupScreenFixture::sectionTitles(TableView *table)
{
    QList<Label *> labels = table->findChildren<Label *>(QStringLiteral("tableSectionTitleLabel"));
    std::sort(labels.begin(), labels.end(), [](Label *a, Label *b) {
        return a->parentWidget()->y() < b->parentWidget()->y();
    });
    QStringList titles;
    for (Label *label : labels)
        titles.append(label->text());
    return titles;
}

QString LookupScreenFixture::rowText(TableView *table, int section, int row)
{
    const IndexPath indexPath{section, row};
    if (section >= table->numberOfSections() || row >= table->numberOfRowsInSection(section))
        return {};
    table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(indexPath).top() - table->contentInset().top()));
    // What the move posted (a relayout) runs first; the cell may come only then.
    waitForPostedEvents();
    waitUntil([&] { return table->cellForRowAtIndexPath(indexPath) != nullptr; }, 2000);
    TableViewCell *cell = table->cellForRowAtIndexPath(indexPath);
    return cell ? cell->textLabel()->text() : QString();
}
