#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

class ListSelectionAlert;

// A screen's `alert` property and the routine that fills it: shows the list-selection alert
// "Choose an option..." over the key window, 350 points high, with "Cancel". Choosing a row
// dismisses the alert, then calls onSelect with the row; "Cancel" calls onCancel; never both.
// The picker keeps its own copy of the options. The shown alert goes with the property, so its
// handlers may capture the screen.
class OptionPicker
{
public:
    OptionPicker() = default;
    ~OptionPicker();
    OptionPicker(const OptionPicker &) = delete;
    OptionPicker &operator=(const OptionPicker &) = delete;

    // Replaces the previous picker, if any.
    ListSelectionAlert *show(const QStringList &options, std::function<void(int row)> onSelect,
                             std::function<void()> onCancel);
    ListSelectionAlert *alert() const;

    static constexpr int Height = 350;

private:
    QPointer<ListSelectionAlert> m_alert;
};
