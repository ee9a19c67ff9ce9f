// Any bytes as a downloaded picture: decoded only within the pixel bound.
//
// Only ImageDecoding.cpp is instrumented; Qt's image readers and the libraries under them are not,
// so coverage cannot guide the fuzzer through a format's structure, and random bytes rarely make a
// header any reader accepts. The first byte therefore picks how the rest is used: as it is, or as
// a PNG or GIF whose declared size comes from the input and whose remaining bytes are the image
// data. So every branch of our size checks (no size, within the bound, past it, the JPEG path
// aside) is reached with sizes of every magnitude. See README.md for what this can and cannot find.
#include "platform/resources/ImageDecoding.h"

#include <QCoreApplication>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <zlib.h>

namespace {

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()));
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(quint32(crc));
}

// A PNG declaring the size in the input's first eight bytes; the rest is its compressed data.
QByteArray pngWithSize(const QByteArray &input)
{
    const QByteArray size = input.left(8).leftJustified(8, '\0');
    const QByteArray header = size + QByteArray("\x08\x00\x00\x00\x00", 5); // 8-bit grey
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", input.mid(8)) + pngChunk("IEND", {});
}

// A GIF whose screen size is the input's first four bytes; the rest follows as it is.
QByteArray gifWithSize(const QByteArray &input)
{
    return QByteArray("GIF89a") + input.left(4).leftJustified(4, '\0') + input.mid(4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image format plugins (JPEG, GIF) are found through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QByteArray picture;
    switch (data[0] % 3) {
    case 0: picture = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)); break;
    case 1: picture = pngWithSize(rest); break;
    default: picture = gifWithSize(rest); break;
    }
    const QImage image = ImageDecoding::fromData(picture);
    if (qint64(image.width()) * image.height() > ImageDecoding::MaximumPixels)
        abort();
    return 0;
}
