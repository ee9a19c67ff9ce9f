#include "AppDelegate.h"
#include "MainInterface.h"
#include "StartupProbe.h"
#include "StartupSettingsCheck.h"
#include "platform/Appearance.h"
#include "platform/Window.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // No shared GL contexts: asking for them makes Qt build a GL context at start, which only the
    // browser engine would use; the engine makes its own when the first web page opens.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    Appearance::apply(&application);
    if (const QString problem = startupSettingsProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    StartupProbe::installIfRequested();

    int result = 0;
    {
        AppDelegate delegate;
        delegate.observe(&application);
        delegate.window = MainInterface::build();
        delegate.didFinishLaunchingWithOptions(&application, {});
        delegate.window->makeKeyAndVisible();
        result = QApplication::exec();
        delegate.window.reset();
        // Screens released by the last navigation run their deferred clean-up now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return result;
}
