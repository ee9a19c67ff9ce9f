#pragma once

#include "support/ScopedEnvironment.h"
#include "support/ScreenFixture.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class Screen;
class TableView;

// A lookup screen test: the stand-in service (and the vehicle query's host on port 8001), the
// application's home directory in a fresh folder, the screen metrics of a launched application,
// and a navigation stack whose root stands for the home menu.
class LookupScreenFixture : public ScreenFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen the way its opener does and waits until it is on top.
    void open(std::shared_ptr<Screen> screen, const QString &title);

    // The section titles of a table, top to bottom, as drawn.
    static QStringList sectionTitles(TableView *table);
    // The text of a row, scrolled into view first; empty when it cannot be shown.
    static QString rowText(TableView *table, int section, int row);

    QString homePath() const { return m_home.path(); }

    StandinService *api = nullptr;

private:
    QTemporaryDir m_home;
    ScopedEnvironment m_settings;
};
