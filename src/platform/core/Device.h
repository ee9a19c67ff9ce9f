#pragma once

#include <QString>

// The device the application runs on.
class Device
{
public:
    static QString model();
    static QString systemName();
    static QString systemVersion();
    // The user's locale, e.g. "zh_CN".
    static QString locale();
    // Compares the system version with a dotted version number ("7.0").
    static bool systemVersionAtLeast(const QString &version);
};
