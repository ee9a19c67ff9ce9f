// Any body labelled gzip, arriving in pieces: inflation stays within its bound.
#include "platform/network/GzipDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    constexpr qsizetype bound = 1024 * 1024;
    const qsizetype pieceSize = 1 + data[0];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    GzipDecoder decoder(bound);
    for (qsizetype at = 0; at < body.size(); at += pieceSize)
        decoder.feed(body.mid(at, pieceSize));
    const std::optional<QByteArray> inflated = decoder.finish();
    if (inflated && inflated->size() > bound)
        abort();
    if (inflated != GzipDecoder::inflate(body, bound))
        abort(); // the pieces must not change the result
    return 0;
}
