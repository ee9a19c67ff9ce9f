/*
 * Inflates a byte array through zlib in 64 KiB output chunks, appending each chunk's produced
 * bytes until the stream ends or stops making progress. ok is true only when the end of the stream
 * was reached.
 */
#include "platform/GzipDecoder.h"

#include <zlib.h>

namespace GzipDecoder {

QByteArray inflate(const QByteArray &compressed, bool *ok)
{
    if (ok)
        *ok = false;
    z_stream stream {};
    // 32 + MAX_WBITS: accept a gzip or a zlib header.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray out;
    char buffer[64 * 1024];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = ::inflate(&stream, Z_NO_FLUSH);
        // Appends only the bytes written in this round: the buffer size minus the space that
        // stayed free.
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // input ended before the stream did
    }
    inflateEnd(&stream);
    if (ok)
        *ok = status == Z_STREAM_END;
    return out;
}

} // namespace GzipDecoder
