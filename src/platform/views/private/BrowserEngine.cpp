#include "platform/views/private/BrowserEngine.h"

#include "platform/views/BrowserEnginePlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>

// Qt's hook for the context that every GL context shares. Publicly it is only reachable through
// Qt::AA_ShareOpenGLContexts before the application exists, which would build a GL context at
// start-up for the browser engine alone; the engine asks for the context, not the attribute, and
// only when it is loaded.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

void releaseSharedGraphicsContext()
{
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}

// What the application would have made at start with shared contexts asked for, made now.
void makeSharedGraphicsContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine(releaseSharedGraphicsContext);
}

QString defaultModuleFile()
{
    const QString besideExecutable =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QStringLiteral(TAVRIN_BROWSER_MODULE_NAME);
    if (QFileInfo::exists(besideExecutable))
        return besideExecutable;
    const QString inBuildTree = QStringLiteral(TAVRIN_BROWSER_MODULE_BUILD_PATH);
    return QFileInfo::exists(inBuildTree) ? inBuildTree : besideExecutable;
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
    makeSharedGraphicsContext();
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
