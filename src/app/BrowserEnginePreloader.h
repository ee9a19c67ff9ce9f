#pragma once

#include <QObject>

class QApplication;

// Starts loading the browser engine ahead of the first web page when the user first presses in
// the window: the start and the untouched home screen load none of it (loaded, the engine's
// libraries hold some 80 MiB more).
class BrowserEnginePreloader : public QObject
{
public:
    static void install(QApplication *application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BrowserEnginePreloader(QApplication *application);
};
