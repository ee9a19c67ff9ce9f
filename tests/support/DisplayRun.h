#pragma once

#include <QByteArray>
#include <QString>

// This test program run again on an X display of its own, with only the cases a gtest filter
// names: what a native child window covers shows only on a real display.
struct DisplayRun
{
    // Why the cases were not run (already on a display, or no Xvfb); empty when they ran.
    QString skipped;
    bool ended = false;
    int exitCode = -1;
    QByteArray output;

    // Whether the run ended and passed exactly count cases.
    bool passed(int count) const;
};

// The end-of-process leak check is not the display run's: the same cases are leak-checked in the
// offscreen run, and on a crowded machine the check sometimes crashes itself while the browser
// engine's threads are still winding down.
DisplayRun runCasesOnADisplay(const QString &filter);
