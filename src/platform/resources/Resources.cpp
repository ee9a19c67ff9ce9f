#include "platform/resources/Resources.h"

#include "platform/core/SystemLog.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

PropertyList Resources::propertyList(const QString &name)
{
    const QString path = QStringLiteral(":/plists/%1.plist").arg(name);
    if (!QFile::exists(path))
        return {};
    return PropertyList::fromFile(path);
}

namespace {

// The bundled images are named after their format. Reading them by that name alone spares the
// reader from loading every image format plugin to ask whether it knows the format.
QImage readBundledImage(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    return image.isNull() ? QImage(path) : image;
}

}

QImage Resources::image(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString path = QStringLiteral(":/images/") + name;
    if (QFile::exists(path))
        return readBundledImage(path);
    const QString png = path + QStringLiteral(".png");
    if (QFile::exists(png))
        return readBundledImage(png);
    return {};
}
