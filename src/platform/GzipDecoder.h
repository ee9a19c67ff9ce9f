#pragma once

#include <QByteArray>

// Inflates a gzip (or zlib) stream. Returns what could be inflated; ok is false when the stream
// was corrupt or cut short.
namespace GzipDecoder {

QByteArray inflate(const QByteArray &compressed, bool *ok = nullptr);

} // namespace GzipDecoder
