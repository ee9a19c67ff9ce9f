#pragma once

#include <QStringList>

class TableView;

// The section title views a table has made, and the titles of those in sight: a table makes them
// only for the sections that come into view.
int sectionTitleViewCount(TableView *table);
QStringList shownSectionTitles(TableView *table);
