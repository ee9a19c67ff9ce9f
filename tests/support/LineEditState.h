#pragma once

#include <QString>
#include <ostream>

class QLineEdit;

// What a user has left in a one-line field: its text, where the cursor stands, and the selection
// (start -1 and length 0 without one).
struct LineEditState
{
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    static LineEditState of(const QLineEdit *field);
    bool operator==(const LineEditState &) const = default;
};

void PrintTo(const LineEditState &state, std::ostream *out);
