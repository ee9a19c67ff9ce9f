/*
 * Opens a bundled ".ui" resource by name and hands it to InterfaceLoader to build the widgets, and
 * logs a line when the resource is missing or fails to load.
 */
#include "platform/interface/InterfaceFile.h"

#include "platform/core/SystemLog.h"
#include "platform/interface/private/InterfaceLoader.h"

#include <QFile>

QWidget *InterfaceFile::load(const QString &name, QWidget *parent)
{
    QFile file(QStringLiteral(":/ui/%1.ui").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        SystemLog::write(QStringLiteral("no interface file \"%1\"").arg(name));
        // On this path the loader never runs, so the log line names only the missing resource.
        return nullptr;
    }
    InterfaceLoader loader;
    QWidget *widget = loader.load(&file, parent);
    if (!widget)
        SystemLog::write(QStringLiteral("interface file \"%1\": %2").arg(name, loader.errorString()));
    return widget;
}
