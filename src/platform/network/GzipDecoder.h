#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

// Inflates a gzip (or zlib) stream as its pieces arrive, refusing to grow past a bound, so that a
// small compressed body cannot claim more memory than any real reply needs.
class GzipDecoder
{
public:
    explicit GzipDecoder(qsizetype maximumSize);
    ~GzipDecoder();
    GzipDecoder(const GzipDecoder &) = delete;
    GzipDecoder &operator=(const GzipDecoder &) = delete;

    // Inflates the next piece; false from the first piece that is corrupt or takes the output
    // past the bound (the decoder then stays failed).
    bool feed(const QByteArray &piece);
    // The whole inflated body; none when the stream was corrupt, over the bound or cut short.
    std::optional<QByteArray> finish();

    // The same for a body at hand.
    static std::optional<QByteArray> inflate(const QByteArray &compressed, qsizetype maximumSize);

private:
    struct Stream;
    std::unique_ptr<Stream> d;
};
