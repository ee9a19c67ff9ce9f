#pragma once

#include <QPluginLoader>
#include <QString>
#include <memory>

class BrowserEnginePlugin;
class QThread;

// The browser engine lives in a module of its own, loaded the first time a page is shown, so that
// starting the application does not load the engine's libraries. Loading them takes the better
// part of a second, so it can be done ahead, off the main thread.
class BrowserEngine
{
public:
    explicit BrowserEngine(const QString &moduleFile);
    BrowserEngine(const BrowserEngine &) = delete;
    BrowserEngine &operator=(const BrowserEngine &) = delete;
    ~BrowserEngine();

    // The application's engine: the module beside the executable, else the one of the build tree.
    static BrowserEngine &shared();

    // Starts loading the module and its libraries on a thread of its own; the engine itself
    // starts with the first page, as before.
    void preload();
    bool isPreloading() const;
    // Blocks until a preload under way has ended.
    void waitForPreload();

    // Loads the module on the first call; null when it cannot be loaded (errorString() says why).
    // A preload still under way is waited for.
    BrowserEnginePlugin *plugin();
    QString errorString() const;
    QString moduleFile() const;

private:
    QString m_moduleFile;
    QPluginLoader m_loader;
    BrowserEnginePlugin *m_plugin = nullptr;
    bool m_tried = false;
    QString m_error;
    std::unique_ptr<QThread> m_preload;
};
