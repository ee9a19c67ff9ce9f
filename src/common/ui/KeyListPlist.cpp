#include "common/ui/KeyListPlist.h"

#include "platform/resources/Resources.h"

// Returns the keys of the property list that Resources loads for the given name.
QStringList KeyListPlist(const QString &name)
{
    return Resources::propertyList(name).keys();
}
