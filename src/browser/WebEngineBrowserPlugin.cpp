#include "browser/WebEngineBrowserPlugin.h"

#include "browser/WebEngineBrowserPage.h"

#include <unistd.h>

// The engine's sandbox cannot run as root; it must be switched off before the engine starts,
// which is with the first page.
WebEngineBrowserPlugin::WebEngineBrowserPlugin()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

std::unique_ptr<BrowserPage> WebEngineBrowserPlugin::createPage(QWidget *parent, BrowserPage::Reports reports)
{
    return std::make_unique<WebEngineBrowserPage>(parent, std::move(reports));
}
