#pragma once

#include <QByteArray>
#include <zlib.h>

// Bodies a hostile or broken service may send.

// Gzip of the bytes, as a service would send them.
inline QByteArray gzipOf(const QByteArray &plain)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size())) + 32), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Gzip of count zero bytes, compressed piece by piece: a small body that inflates to a huge one.
inline QByteArray gzipOfZeros(qsizetype count)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out;
    char buffer[64 * 1024];
    qsizetype left = count;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qsizetype piece = qMin(left, zeros.size());
        left -= piece;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(piece);
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    const quint32 length = quint32(data.size());
    for (int shift : {24, 16, 8, 0})
        chunk.append(char(length >> shift));
    const QByteArray typed = QByteArray(type) + data;
    chunk.append(typed);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())));
    for (int shift : {24, 16, 8, 0})
        chunk.append(char(crc >> shift));
    return chunk;
}

// A valid grey PNG of the size, every pixel black: a few kilobytes whatever its size.
inline QByteArray blackPng(quint32 width, quint32 height)
{
    QByteArray header;
    for (quint32 value : {width, height})
        for (int shift : {24, 16, 8, 0})
            header.append(char(value >> shift));
    header.append("\x08\x00\x00\x00\x00", 5); // 8-bit grey, no interlace
    const QByteArray raw(qsizetype(height) * (width + 1), '\0'); // each row: filter byte, pixels
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray compressed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(compressed.data()), &size,
              reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()), 9);
    compressed.resize(qsizetype(size));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", compressed)
        + pngChunk("IEND", {});
}


// A valid PNG of 6000 x 6000 pixels in about 40 kilobytes: small on the wire, 36 MB decoded.
inline QByteArray hugeBlackPng()
{
    return blackPng(6000, 6000);
}
