// Any bytes as a downloaded picture: decoded only within the pixel bound.
#include "platform/ImageDecoding.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image format plugins (JPEG, GIF) are found through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QImage image =
        ImageDecoding::fromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (qint64(image.width()) * image.height() > ImageDecoding::MaximumPixels)
        abort();
    return 0;
}
