#include "app/AppMain.h"

#include "app/AppDelegate.h"
#include "app/MainInterface.h"
#include "app/StartupProbe.h"
#include "app/StartupSettingsCheck.h"
#include "platform/core/ApplicationTranslations.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <cstdio>

ApplicationIdentity AppMain::identity()
{
    return {QStringLiteral("Tavrin"), QStringLiteral(TAVRIN_SHORT_VERSION), QStringLiteral(TAVRIN_BUILD_NUMBER)};
}

int AppMain::run(int argc, char *argv[], const std::function<void(AppDelegate &)> &launched)
{
    // No shared GL contexts: asking for them makes Qt build a GL context at start, which only the
    // browser engine would use; the engine makes its own when the first web page opens.
    QApplication application(argc, argv);
    ApplicationRun::configure(&application, identity());
    ApplicationTranslations::install(&application);
    if (const QString problem = startupSettingsProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    StartupProbe::installIfRequested();

    AppDelegate delegate;
    delegate.observe(&application);
    delegate.window = MainInterface::build();
    delegate.didFinishLaunchingWithOptions(&application, {});
    delegate.window->makeKeyAndVisible();
    if (launched)
        launched(delegate);
    const int result = QApplication::exec();
    ApplicationRun::shutDown([&delegate] { delegate.window.reset(); });
    return result;
}
