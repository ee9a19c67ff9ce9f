// The shipped program's run with one web page opened and closed: the page given as the first
// argument is pushed, closed once it has loaded, and the window closes once the page's view is gone.
// The test runs it under the sanitizer options of scripts/test and expects a clean exit.
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "common/ui/WebPageViewController.h"
#include "platform/views/BrowserView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const QString address = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return AppMain::run(argc, argv, [address](AppDelegate &delegate) {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(delegate.window->rootViewController());
        auto page = std::make_shared<WebPageViewController>();
        page->setUrl(address);
        navigation->pushViewController(page, false);
        BrowserView *browser = page->webView();
        Window *window = delegate.window.get();
        QObject::connect(browser, &QObject::destroyed, window, [window] {
            std::printf("page closed\n");
            window->close();
        });
        QObject::connect(browser, &BrowserView::loadFinished, window,
                         [navigation] { navigation->popViewController(false); }, Qt::QueuedConnection);
        QObject::connect(browser, &BrowserView::loadFailed, window, [window] { window->close(); });
    });
}
