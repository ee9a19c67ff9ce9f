#include "platform/views/private/BrowserEngine.h"

#include "platform/views/BrowserEnginePlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>

// Qt's hook for the context every GL context shares; publicly it is only set through
// Qt::AA_ShareOpenGLContexts before the application exists, which would load the graphics driver
// at start-up.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

void releaseShareContext()
{
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}

// The engine's libraries look for a context to share as they load, and the engine reads its
// format as it starts, though it composes its pages in software (its module asks for that). A
// context that is never created answers both without loading a graphics driver.
void provideShareContext()
{
    qt_gl_set_global_share_context(new QOpenGLContext);
}

// Beside the program in a build, in the library folder once installed; both found from the
// program's own folder, wherever the tree was moved.
QString defaultModuleFile()
{
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString name = QStringLiteral(TAVRIN_BROWSER_MODULE_NAME);
    const QString besideProgram = programFolder + name;
    const QString installed = programFolder + QStringLiteral(TAVRIN_BROWSER_MODULE_INSTALLED_DIR "/") + name;
    return !QFileInfo::exists(besideProgram) && QFileInfo::exists(installed) ? installed : besideProgram;
}

}

BrowserEngine::BrowserEngine(const QString &moduleFile)
    : m_moduleFile(moduleFile)
{
}

BrowserEngine &BrowserEngine::shared()
{
    static BrowserEngine engine(defaultModuleFile());
    return engine;
}

BrowserEnginePlugin *BrowserEngine::plugin()
{
    if (m_tried)
        return m_plugin;
    m_tried = true;
    const QString file = m_moduleFile;
    if (!QFileInfo(file).isFile()) {
        m_error = QStringLiteral("browser engine module %1 not found").arg(file);
        return nullptr;
    }
    if (!QOpenGLContext::globalShareContext()) {
        provideShareContext();
        qAddPostRoutine(releaseShareContext);
    }
    m_loader.setFileName(file);
    QObject *root = m_loader.instance();
    if (!root) {
        m_error = QStringLiteral("browser engine module %1 cannot be loaded: %2").arg(file, m_loader.errorString());
        return nullptr;
    }
    m_plugin = qobject_cast<BrowserEnginePlugin *>(root);
    if (!m_plugin)
        m_error = QStringLiteral("%1 is not a browser engine module").arg(file);
    return m_plugin;
}

QString BrowserEngine::errorString() const
{
    return m_error;
}

QString BrowserEngine::moduleFile() const
{
    return m_moduleFile;
}
