#pragma once

#include <QPluginLoader>
#include <QString>

class BrowserEnginePlugin;

// The browser engine lives in a module of its own, loaded the first time a page is shown, so that
// a run that opens no page never loads the engine's libraries (some tens of MiB). Loading them
// ahead, off the main thread, saved the first page less than it cost every other run.
class BrowserEngine
{
public:
    explicit BrowserEngine(const QString &moduleFile);
    BrowserEngine(const BrowserEngine &) = delete;
    BrowserEngine &operator=(const BrowserEngine &) = delete;

    // The application's engine: the module beside the executable, else the one of the build tree.
    static BrowserEngine &shared();

    // Loads the module on the first call; null when it cannot be loaded (errorString() says why).
    BrowserEnginePlugin *plugin();
    QString errorString() const;
    QString moduleFile() const;

private:
    QString m_moduleFile;
    QPluginLoader m_loader;
    BrowserEnginePlugin *m_plugin = nullptr;
    bool m_tried = false;
    QString m_error;
};
