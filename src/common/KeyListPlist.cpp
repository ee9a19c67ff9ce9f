/*
 * Gives the keys of the property list resource with the given name.
 */
#include "KeyListPlist.h"

#include "platform/Resources.h"

QStringList KeyListPlist(const QString &name)
{
    return Resources::propertyList(name).keys();
}
