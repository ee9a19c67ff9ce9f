#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

// One page of the browser engine, shown in a widget of its own. Made by the engine module; the
// page owns its widget and reports nothing once it is destroyed.
class BrowserPage
{
public:
    struct Reports
    {
        std::function<void()> finished;
        std::function<void(const QString &description)> failed;
    };

    virtual ~BrowserPage() = default;

    virtual QWidget *widget() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
};

// What the browser engine module offers. Only this header is shared with the module, so nothing
// of the application has to be exported to it.
class BrowserEnginePlugin
{
public:
    virtual ~BrowserEnginePlugin() = default;

    virtual std::unique_ptr<BrowserPage> createPage(QWidget *parent, BrowserPage::Reports reports) = 0;
};

#define TAVRIN_BROWSER_ENGINE_PLUGIN_IID "org.tavrin.BrowserEnginePlugin/1"
Q_DECLARE_INTERFACE(BrowserEnginePlugin, TAVRIN_BROWSER_ENGINE_PLUGIN_IID)
