#include "browser/WebEngineBrowserPlugin.h"

#include "browser/WebEngineBrowserPage.h"

#include <QQuickWindow>
#include <unistd.h>

// These settings must be made before the engine starts, which is with the first page.
WebEngineBrowserPlugin::WebEngineBrowserPlugin()
{
    // The engine's sandbox cannot run as root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Pages are composed in software. Through GL, the first page loaded the graphics driver and
    // compiled its shaders on the main thread, which froze the window for a third of a second
    // with a software driver; a phone-sized page gains nothing from it.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Starting, the engine still asks whether GL may be used from several threads, which Qt
    // answers by making a trial GL context: the driver would load on the main thread all the same.
    // Nothing here draws through GL, so the trial is skipped.
    if (qEnvironmentVariableIsEmpty("QT_OPENGL_NO_SANITY_CHECK"))
        qputenv("QT_OPENGL_NO_SANITY_CHECK", "1");
}

std::unique_ptr<BrowserPage> WebEngineBrowserPlugin::createPage(QWidget *parent, BrowserPage::Reports reports)
{
    return std::make_unique<WebEngineBrowserPage>(parent, std::move(reports));
}
