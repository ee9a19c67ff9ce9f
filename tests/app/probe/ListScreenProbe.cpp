// The shipped program's run with a list screen opened and a press and release on it, where no
// control lies: the window closes right after, and the program says on its way out whether any
// library of the browser engine was ever mapped into it ("browser engine mapped" or "no browser
// engine mapped"). Work the press set off on other threads has ended by then: the program's end
// waits for it.
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "info/travel/CxckTableViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

namespace {

void tapEmptySpot(QWidget *window)
{
    const QPoint spot(1, window->height() - 2);
    QWidget *target = window->childAt(spot);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, spot);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, window->mapToGlobal(QPointF(spot)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    std::printf("tapped %s\n", target->metaObject()->className());
}

bool browserEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}

} // namespace

int main(int argc, char *argv[])
{
    const int result = AppMain::run(argc, argv, [](AppDelegate &delegate) {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(delegate.window->rootViewController());
        navigation->pushViewController(std::make_shared<CxckTableViewController>(), true);
        Window *window = delegate.window.get();
        QTimer::singleShot(0, window, [window] {
            tapEmptySpot(window);
            window->close();
        });
    });
    std::printf(browserEngineMapped() ? "browser engine mapped\n" : "no browser engine mapped\n");
    return result;
}
