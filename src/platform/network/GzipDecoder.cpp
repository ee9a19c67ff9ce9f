/*
 * Wraps one zlib inflate stream behind the private Stream, so that callers feed compressed pieces
 * in order and then take the body from finish(). Each feed() inflates through a fixed stack buffer
 * and appends to the kept output. It fails for good once zlib reports an error or the output would
 * pass maximumSize. finish() hands the body over only after the end of the stream was seen, and
 * inflate() runs the same steps on a whole body.
 */
#include "platform/network/GzipDecoder.h"

#include <zlib.h>

struct GzipDecoder::Stream
{
    z_stream zs {};
    bool initialised = false;
    bool failed = false;
    bool ended = false;
    qsizetype maximumSize = 0;
    QByteArray out;
};

GzipDecoder::GzipDecoder(qsizetype maximumSize)
    : d(std::make_unique<Stream>())
{
    d->maximumSize = maximumSize;
    // 32 + MAX_WBITS: accept a gzip or a zlib header.
    d->initialised = inflateInit2(&d->zs, 32 + MAX_WBITS) == Z_OK;
    // A stream that could not be set up behaves as failed: feed() returns false and finish() gives
    // none.
    d->failed = !d->initialised;
}

GzipDecoder::~GzipDecoder()
{
    // Only a stream that inflateInit2 accepted has state for inflateEnd to free.
    if (d->initialised)
        inflateEnd(&d->zs);
}

bool GzipDecoder::feed(const QByteArray &piece)
{
    if (d->failed)
        return false;
    if (d->ended || piece.isEmpty())
        return true; // what follows the end of the stream is not part of the body
    z_stream &zs = d->zs;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
    zs.avail_in = static_cast<uInt>(piece.size());
    char buffer[64 * 1024];
    do {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        const int status = ::inflate(&zs, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof buffer - zs.avail_out);
        if (status == Z_BUF_ERROR)
            break; // nothing more to do until the next piece
        // The check compares against the room that is left, so the output never passes the bound.
        // For example, with a bound of 100, 90 bytes kept and 20 produced, 20 > 10 fails and the
        // partial output is dropped below.
        if ((status != Z_OK && status != Z_STREAM_END) || produced > d->maximumSize - d->out.size()) {
            d->failed = true;
            break;
        }
        d->out.append(buffer, produced);
        d->ended = status == Z_STREAM_END;
    } while (!d->ended && (zs.avail_in > 0 || zs.avail_out == 0));
    if (d->failed)
        d->out = QByteArray();
    return !d->failed;
}

std::optional<QByteArray> GzipDecoder::finish()
{
    if (d->failed || !d->ended)
        return std::nullopt;
    // The body is moved out, so a second finish() on the same decoder gives an empty body.
    return std::exchange(d->out, QByteArray());
}

std::optional<QByteArray> GzipDecoder::inflate(const QByteArray &compressed, qsizetype maximumSize)
{
    GzipDecoder decoder(maximumSize);
    decoder.feed(compressed);
    return decoder.finish();
}
