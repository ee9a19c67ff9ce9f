// Any bytes as a property list (XML or binary): parsing and reading the whole tree.
#include "platform/resources/PropertyList.h"

#include <cstdint>

namespace {

void walk(const PropertyList &list)
{
    list.toString();
    list.toInteger();
    list.toDouble();
    list.toBool();
    list.toData();
    for (const QString &key : list.keys())
        walk(list.value(key));
    for (int i = 0; i < (list.isArray() ? list.count() : 0); ++i)
        walk(list.at(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    walk(PropertyList::fromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
