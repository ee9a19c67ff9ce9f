#pragma once

#include <QWidget>

// The top-level widget that alerts appear in: the application's window once it is made key.
// Kept here, below the windows and the alerts both, so that an alert finds its window without
// knowing what a window is.
namespace KeyWindow {

// Null when no window was made key, or it is gone.
QWidget *current();
void setCurrent(QWidget *window);

} // namespace KeyWindow
