#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// An X server of its own (Xvfb) for a test that needs a real display; none when Xvfb is not
// installed, which display() tells by being empty.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    QString display() const { return m_display; }
    // This process's environment with Qt pointed at the display.
    QProcessEnvironment environment() const;

private:
    QProcess m_server;
    QString m_display;
};
