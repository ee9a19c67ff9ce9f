#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The one way screens, views and cells reach an interface file and its named widgets. A file that
// does not load, a name the file lacks, or a widget of another kind under it, is a fault of the
// file or of the code that names it: it is reported with the interface, the kind and the name, and
// the caller gets null. Reports go to the system log; tests turn each one into a failure.
class InterfaceOutlets
{
public:
    using FaultHandler = std::function<void(const QString &report)>;

    // Returns the handler replaced; an empty one restores the system log.
    static FaultHandler setFaultHandler(FaultHandler handler);
    static void reportFault(const QString &report);

    // The top-level widget of the interface file, given the parent; null, and reported, when the
    // file is missing or does not load.
    static QWidget *load(const QString &interfaceName, QWidget *parent = nullptr);

    template <typename T>
    static T *find(const QObject *root, const QString &interfaceName, const QString &objectName)
    {
        T *found = root ? root->findChild<T *>(objectName) : nullptr;
        if (!found)
            reportMissing(interfaceName, QLatin1String(T::staticMetaObject.className()), objectName);
        return found;
    }

private:
    static void reportMissing(const QString &interfaceName, QLatin1String kind, const QString &objectName);
};
