#pragma once

#include "platform/navigation/ApplicationRun.h"

#include <functional>

class AppDelegate;

// The program's run, from the application object to its orderly end: main is this and nothing
// else, so that what a test starts is what ships.
class AppMain
{
public:
    // The name, short version and build number compiled in from the project's version.
    static ApplicationIdentity identity();
    // launched runs once the window shows (a test drives the running application through it).
    static int run(int argc, char *argv[], const std::function<void(AppDelegate &)> &launched = {});
};
