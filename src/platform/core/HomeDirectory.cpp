/*
 * Finds the application's home folder from the homeDirectory setting, or else from the user's data
 * location, and builds paths of files directly inside it. It writes files there readable and
 * writable by the owner only, and creates the folder with owner-only permissions when it is first
 * needed.
 */
#include "platform/core/HomeDirectory.h"

#include "platform/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;

bool ensureFolder(const QString &path)
{
    // A folder that already exists is used as it is, and its permissions are left unchanged.
    if (QFileInfo(path).isDir())
        return true;
    // mkpath also makes any missing parent folders, but only the last folder in the path gets the
    // owner-only permissions.
    return QDir().mkpath(path) && QFile::setPermissions(path, ownerOnlyFolder);
}
}

QString HomeDirectory::path()
{
    const QString path = Settings::value("homeDirectory",
                                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // cleanPath drops a trailing slash and resolves "." and ".." parts, so filePath never doubles
    // the separator.
    return QDir::cleanPath(path);
}

QString HomeDirectory::filePath(const QString &fileName)
{
    return path() + QLatin1Char('/') + fileName;
}

bool HomeDirectory::fileExists(const QString &fileName)
{
    return QFileInfo(filePath(fileName)).isFile();
}

bool HomeDirectory::createFile(const QString &fileName, const QByteArray &contents)
{
    if (!ensureFolder(path()))
        return false;
    QFile file(filePath(fileName));
    // The permissions are given at creation, so the file is never readable by others, not even
    // for a moment; an existing file gets them too before it is written.
    if (file.exists() && !file.setPermissions(ownerOnlyFile))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnlyFile))
        return false;
    // A short write counts as a failure, just like an error does.
    const bool written = file.write(contents) == contents.size();
    file.close();
    // close flushes the buffered data, so an error raised by that flush only shows in error() once
    // close has run.
    return written && file.error() == QFileDevice::NoError;
}
