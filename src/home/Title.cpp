/*
 * Builds one home-menu Title from a property-list record; a record that is not a dictionary yields
 * a default Title with empty texts and flag 0.
 */
#include "home/Title.h"

#include "platform/resources/PropertyList.h"

Title Title::fromRecord(const PropertyList &record)
{
    Title entry;
    if (!record.isDictionary())
        return entry;
    entry.title = record.value(QStringLiteral("title")).toString();
    entry.imageName = record.value(QStringLiteral("imagename")).toString();
    entry.flag = record.value(QStringLiteral("flag")).toInteger();
    return entry;
}
