/*
 * Checks for, and creates, a home-directory file named "phoneNum" that holds a number as UTF-8.
 */
#include "lookups/police/PhoneMarkerFile.h"

#include "platform/core/HomeDirectory.h"

namespace {
const QString kName = QStringLiteral("phoneNum");
}

bool PhoneMarkerFile::exists()
{
    return HomeDirectory::fileExists(kName);
}

bool PhoneMarkerFile::create(const QString &number)
{
    return HomeDirectory::createFile(kName, number.toUtf8());
}
