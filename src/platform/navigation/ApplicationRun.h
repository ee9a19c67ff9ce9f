#pragma once

#include <QString>
#include <functional>

class QApplication;

// What the application calls itself: its name, the short version shown to people and the build
// number. The HTTP client's User-Agent names both.
struct ApplicationIdentity
{
    QString name;
    QString shortVersion;
    QString buildNumber;
};

// The start and the end of a run of the application, the same for the program and the tests.
class ApplicationRun
{
public:
    // Names the application and gives it its appearance.
    static void configure(QApplication *application, const ApplicationIdentity &identity);
    // Ends a run in order: pending delayed calls, requests and connections are dropped without
    // calling anything, the network thread stops (without holding anything its work may need),
    // then releaseScreens lets the window and its screens go, all while the application object
    // still exists.
    static void shutDown(const std::function<void()> &releaseScreens = {});
};
