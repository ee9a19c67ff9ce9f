#pragma once

#include <QByteArray>
#include <QString>

// The application's home directory: the one folder where the application keeps its own files.
// Its path is the setting homeDirectory (environment TAVRIN_HOME_DIRECTORY); by default the
// application's data folder of the user (under XDG_DATA_HOME, ~/.local/share/Tavrin/Tavrin).
class HomeDirectory
{
public:
    static QString path();
    // The path of a file directly in the home directory.
    static QString filePath(const QString &fileName);
    static bool fileExists(const QString &fileName);
    // Creates the file, or replaces its contents, readable and writable by the owner only; makes
    // the home directory (owner only) when it is missing. False when anything fails.
    static bool createFile(const QString &fileName, const QByteArray &contents);
};
