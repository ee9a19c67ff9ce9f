/*
 * Captures a QLineEdit's text, cursor and selection for comparison, and prints them for test
 * failure messages.
 */
#include "support/LineEditState.h"

#include <QLineEdit>

LineEditState LineEditState::of(const QLineEdit *field)
{
    // A null field gets cursor -1, so its state never equals a real field's.
    if (!field)
        return {QStringLiteral("<no field>"), -1, -1, 0};
    return {field->text(), field->cursorPosition(), field->selectionStart(), int(field->selectedText().size())};
}

void PrintTo(const LineEditState &state, std::ostream *out)
{
    *out << '"' << state.text.toStdString() << "\" cursor " << state.cursor;
    if (state.selectionStart >= 0)
        *out << ", selected " << state.selectionLength << " from " << state.selectionStart;
}
