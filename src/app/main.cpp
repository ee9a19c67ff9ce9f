#include "AppDelegate.h"
#include "MainInterface.h"
#include "platform/Appearance.h"
#include "platform/Window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The web page screen's engine needs shared contexts, set before the application exists; the
    // engine itself starts only when that screen first opens.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    Appearance::apply(&application);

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
