/*
 * Finds a table's section title views and title labels by object name; a label's text is kept only
 * when the label is visible within the table.
 */
#include "support/SectionTitles.h"

#include "platform/views/Label.h"
#include "platform/lists/TableView.h"

int sectionTitleViewCount(TableView *table)
{
    return int(table->findChildren<QWidget *>(QStringLiteral("tableSectionTitle")).size());
}

QStringList shownSectionTitles(TableView *table)
{
    QStringList titles;
    for (Label *label : table->findChildren<Label *>(QStringLiteral("tableSectionTitleLabel"))) {
        if (label->isVisibleTo(table))
            titles.append(label->text());
    }
    return titles;
}
