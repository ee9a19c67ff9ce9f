/*
 * Sends every interface fault through one process-wide handler, or to the system log when no
 * handler is set. load adds a fault report to InterfaceFile::load, and reportMissing words the
 * report that the find template makes when an outlet is missing.
 */
#include "platform/interface/InterfaceOutlets.h"

#include "platform/core/SystemLog.h"
#include "platform/interface/InterfaceFile.h"

#include <utility>

namespace {
InterfaceOutlets::FaultHandler &faultHandler()
{
    // Starts empty, so reports go to the system log until setFaultHandler installs a handler.
    static InterfaceOutlets::FaultHandler handler;
    return handler;
}
}

InterfaceOutlets::FaultHandler InterfaceOutlets::setFaultHandler(FaultHandler handler)
{
    // Handing back the previous handler lets a caller such as a test put it back afterwards.
    return std::exchange(faultHandler(), std::move(handler));
}

void InterfaceOutlets::reportFault(const QString &report)
{
    // An empty std::function tests false, so reports then fall back to the system log.
    if (const FaultHandler &handler = faultHandler())
        handler(report);
    else
        SystemLog::write(report);
}

QWidget *InterfaceOutlets::load(const QString &interfaceName, QWidget *parent)
{
    QWidget *root = InterfaceFile::load(interfaceName, parent);
    if (!root)
        reportFault(QStringLiteral("interface \"%1\" did not load").arg(interfaceName));
    return root;
}

void InterfaceOutlets::reportMissing(const QString &interfaceName, QLatin1String kind, const QString &objectName)
{
    // For example, this gives 'interface "Login" has no Button "send"', where the kind is the
    // class name from the meta-object.
    reportFault(QStringLiteral("interface \"%1\" has no %2 \"%3\"").arg(interfaceName, kind, objectName));
}
