#pragma once

#include "platform/views/BrowserEnginePlugin.h"

#include <QObject>

// The browser engine module's entry: makes pages on Qt WebEngine.
class WebEngineBrowserPlugin : public QObject, public BrowserEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRIN_BROWSER_ENGINE_PLUGIN_IID)
    Q_INTERFACES(BrowserEnginePlugin)
public:
    WebEngineBrowserPlugin();

    std::unique_ptr<BrowserPage> createPage(QWidget *parent, BrowserPage::Reports reports) override;
};
