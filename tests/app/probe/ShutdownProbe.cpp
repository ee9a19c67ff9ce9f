// The shipped program's run with work pending when its window closes: a list screen in the
// middle of its first load, large slow requests whose callbacks hold that screen, and a delayed
// call the screen holds for itself. The test starts it against the stand-in, which holds those
// replies back, and writes a line to its standard input once they have reached the stand-in; the
// window closes as soon as the list's first load has been sent too. It expects a clean exit.
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "common/service/ServiceSettings.h"
#include "info/travel/CxckTableViewController.h"
#include "platform/network/HttpRequest.h"
#include "platform/navigation/NavigationController.h"
#include "platform/core/RunLoop.h"
#include "platform/navigation/Window.h"

#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

namespace {

void startLargeRequest(const std::shared_ptr<CxckTableViewController> &screen)
{
    auto request = HttpRequest::create(ServiceSettings::webDomainName() + QStringLiteral("/large"));
    request->setCompletionBlock([screen](const QByteArray &) {});
    request->setFailedBlock([screen](const HttpError &) {});
    request->startAsynchronous();
}

} // namespace

int main(int argc, char *argv[])
{
    return AppMain::run(argc, argv, [](AppDelegate &delegate) {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(delegate.window->rootViewController());
        auto screen = std::make_shared<CxckTableViewController>();
        navigation->pushViewController(screen, false);
        for (int i = 0; i < 6; ++i)
            startLargeRequest(screen);
        RunLoop::performAfterDelay(600, screen.get(), [screen] {});
        Window *window = delegate.window.get();
        auto *closeAsked = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, window);
        auto *firstLoadSent = new QTimer(window);
        firstLoadSent->setInterval(10);
        QObject::connect(closeAsked, &QSocketNotifier::activated, window, [closeAsked, firstLoadSent] {
            closeAsked->setEnabled(false);
            firstLoadSent->start();
        });
        // The list sends its first load after a short delay; only the screen's own call is left then.
        QObject::connect(firstLoadSent, &QTimer::timeout, window, [window, screen, firstLoadSent] {
            if (RunLoop::pendingCount() > 1)
                return;
            firstLoadSent->stop();
            startLargeRequest(screen);
            window->close();
        });
    });
}
