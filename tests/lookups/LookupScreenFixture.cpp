/*
 * Sets up lookup-screen tests and reads what their tables show. SetUp points the home-directory
 * setting at a fresh temporary folder, starts the service kept in api and records launch screen
 * metrics. TearDown restores the setting after the base teardown. The helpers scroll each section
 * header or row into view before reading it, because a table builds only what is in sight.
 */
#include "lookups/LookupScreenFixture.h"

#include "common/ui/LaunchScreenSize.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

void LookupScreenFixture::SetUp()
{
    ScreenFixture::SetUp();
    // The folder must exist before its path becomes the setting; a failed temporary directory
    // stops the test here.
    ASSERT_TRUE(m_home.isValid());
    m_settings.set("TAVRIN_HOME_DIRECTORY", m_home.path().toUtf8());
    api = startApiService();
    ASSERT_NE(api, nullptr);
    // As launch records them.
    LaunchScreenSize::record();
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
    // A table draws the titles in sight only: each section is brought into sight in turn.
    const QPointF offset = table->contentOffset();
    QStringList titles;
    for (int s = 0; s < table->numberOfSections(); ++s) {
        // Scrolling to the header's top minus the top inset puts the header just below the inset.
        // For example, a header at 120 with an inset of 64 gives an offset of 56.
        table->setContentOffset(QPointF(0, table->rectForHeaderInSection(s).top() - table->contentInset().top()));
        QWidget *header = table->headerViewForSection(s);
        Label *label = header ? header->findChild<Label *>(QStringLiteral("tableSectionTitleLabel")) : nullptr;
        // A header without the named label, or with a hidden label, adds nothing. The result can
        // therefore hold fewer titles than numberOfSections.
        if (label && label->isVisibleTo(table))
            titles.append(label->text());
    }
    // The offset saved before the loop is put back, so callers find the table scrolled as it was.
    table->setContentOffset(offset);
    return titles;
}

QString LookupScreenFixture::rowText(TableView *table, int section, int row)
{
    const IndexPath indexPath{section, row};
    // A section or row past the table's counts yields an empty string without scrolling.
    if (section >= table->numberOfSections() || row >= table->numberOfRowsInSection(section))
        return {};
    table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(indexPath).top() - table->contentInset().top()));
    // What the move posted (a relayout) runs first; the cell may come only then.
    waitForPostedEvents();
    waitUntil([&] { return table->cellForRowAtIndexPath(indexPath) != nullptr; }, 2000);
    TableViewCell *cell = table->cellForRowAtIndexPath(indexPath);
    // If the cell has not appeared within the 2000 limit, the row reads as empty.
    return cell ? cell->textLabel()->text() : QString();
}
