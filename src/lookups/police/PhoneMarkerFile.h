#pragma once

#include <QString>

// The file "phoneNum" in the application's home directory: its existence records that a valid
// phone number was entered once. Its content is never read.
class PhoneMarkerFile
{
public:
    static bool exists();
    // Writes the number as UTF-8 into a file only the owner may read; false when it could not.
    static bool create(const QString &number);
};
