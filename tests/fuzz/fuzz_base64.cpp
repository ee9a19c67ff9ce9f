// Any text as a picture's Base64: decoding never reads or writes out of bounds and never gives
// more than three bytes for every four characters.
#include "common/service/Base64AndImageHelp.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> bytes = Base64AndImageHelp::mydataWithBase64EncodedString(text);
    if (bytes && bytes->size() > (text.size() + 3) / 4 * 3)
        abort();
    return 0;
}
