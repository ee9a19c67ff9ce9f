/*
 * Checks raw property list bytes against a nesting bound and a sharing rule before they reach the
 * parsing library. isAcceptable picks the path by the binary magic prefix. Binary data goes to
 * BinaryWalk, which reads the trailer, bounds-checks the offset table and then walks containers
 * from the top object with an explicit stack, so the check itself never recurses. XML text is
 * scanned with regular expressions instead, for array and dict tag depth and for a key holding a
 * zero character reference. Both paths return false at the first limit broken.
 */
#include "platform/resources/private/PropertyListLimits.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

namespace PropertyListLimits {

namespace {

// The parts of a binary list that lead from object to object.
class BinaryWalk
{
public:
    // Holds a reference to the bytes, so they must outlive the walk.
    explicit BinaryWalk(const QByteArray &data)
        : m_data(data)
    {
    }

    bool isAcceptable()
    {
        // The trailer is the last 32 bytes: byte 6 is the offset width, byte 7 the reference
        // width, then big-endian 8-byte numbers at 8, 16 and 24 for the object count, top object
        // and offset table position.
        constexpr qsizetype trailerSize = 32;
        if (m_data.size() < 8 + trailerSize)
            return false;
        const qsizetype trailer = m_data.size() - trailerSize;
        m_offsetSize = quint8(m_data[trailer + 6]);
        m_refSize = quint8(m_data[trailer + 7]);
        quint64 objects = 0, top = 0, table = 0;
        if (!number(trailer + 8, 8, objects) || !number(trailer + 16, 8, top) || !number(trailer + 24, 8, table))
            return false;
        // Capping objects at the data size keeps objects * m_offsetSize (at most 8 per object)
        // from overflowing; the last test keeps the whole offset table between its start and the
        // trailer.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || top >= objects
            || objects > quint64(m_data.size()) || table > quint64(trailer)
            || objects * m_offsetSize > quint64(trailer) - table)
            return false;
        m_table = qsizetype(table);
        m_objects = objects;
        return walkFrom(top);
    }

private:
    bool number(qsizetype at, int size, quint64 &value) const
    {
        if (at < 0 || size < 1 || size > 8 || at + size > m_data.size())
            return false;
        value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | quint8(m_data[at + i]);
        return true;
    }

    bool offsetOf(quint64 object, qsizetype &offset) const
    {
        quint64 value = 0;
        if (object >= m_objects || !number(m_table + qsizetype(object) * m_offsetSize, m_offsetSize, value)
            || value >= quint64(m_data.size()))
            return false;
        offset = qsizetype(value);
        return true;
    }

    // The element count of an object at the offset (a container's references, a string's
    // characters), and where they start.
    bool container(qsizetype offset, quint64 &count, qsizetype &refs) const
    {
        // A low nibble below 15 is the count itself: marker 0xa3 gives 3 elements from offset+1.
        // With 15, the next byte needs high nibble 1 and low nibble n for a 2^n-byte count: 0xaf
        // 0x11 0x01 0x00 gives 256 elements from offset+4.
        count = quint8(m_data[offset]) & 0x0f;
        refs = offset + 1;
        if (count != 0x0f)
            return true;
        if (refs >= m_data.size() || (quint8(m_data[refs]) & 0xf0) != 0x10)
            return false;
        const int size = 1 << (quint8(m_data[refs]) & 0x0f);
        if (!number(refs + 1, size, count))
            return false;
        refs += 1 + size;
        return true;
    }

    // The library reads keys as C strings: one holding a NUL would trip its checks.
    bool isKeyWithoutNul(quint64 object) const
    {
        qsizetype offset = 0;
        quint64 count = 0;
        qsizetype start = 0;
        if (!offsetOf(object, offset) || !container(offset, count, start))
            return false;
        const int type = quint8(m_data[offset]) >> 4;
        // Only types 5 and 6 pass as keys; type 6 counts two-byte units, so a count of 3 spans 6
        // bytes.
        const int unit = type == 0x6 ? 2 : 1;
        if ((type != 0x5 && type != 0x6) || count > quint64(m_data.size())
            || start + qsizetype(count) * unit > m_data.size())
            return false;
        for (quint64 i = 0; i < count; ++i) {
            quint64 value = 0;
            number(start + qsizetype(i) * unit, unit, value);
            if (value == 0)
                return false;
        }
        return true;
    }

    bool walkFrom(quint64 top)
    {
        // The top object has depth 1, so containers may nest MaximumDepth levels. A container
        // reached twice, shared or in a cycle, fails the walk, which also bounds the work by the
        // object count.
        std::vector<bool> seen(m_objects, false);
        std::vector<std::pair<quint64, int>> pending {{top, 1}};
        while (!pending.empty()) {
            const auto [object, depth] = pending.back();
            pending.pop_back();
            qsizetype offset = 0;
            if (!offsetOf(object, offset))
                return false;
            const int type = quint8(m_data[offset]) >> 4;
            if (type != 0xa && type != 0xc && type != 0xd)
                continue; // scalars may be shared
            if (seen[object] || depth > MaximumDepth)
                return false;
            seen[object] = true;
            quint64 count = 0;
            qsizetype refs = 0;
            if (!container(offset, count, refs))
                return false;
            // Type 0xd lists count key references then count value references, so 3 entries mean 6
            // references; only the first count are checked as keys.
            const quint64 total = type == 0xd ? count * 2 : count;
            if (count > quint64(m_data.size()) || refs + qsizetype(total) * m_refSize > m_data.size())
                return false;
            for (quint64 i = 0; i < total; ++i) {
                quint64 child = 0;
                number(refs + qsizetype(i) * m_refSize, m_refSize, child);
                if (type == 0xd && i < count && !isKeyWithoutNul(child))
                    return false;
                pending.emplace_back(child, depth + 1);
            }
        }
        return true;
    }

    const QByteArray &m_data;
    int m_offsetSize = 0;
    int m_refSize = 0;
    qsizetype m_table = 0;
    quint64 m_objects = 0;
};

bool isAcceptableXml(const QByteArray &data)
{
    // Capture 1 is a closing slash, capture 3 a self-closing one; the second pattern finds a key
    // whose text holds a decimal or hex reference made only of zeros, such as &#0; or &#x00;.
    static const QRegularExpression tag(QStringLiteral("<(/?)(array|dict)\\b[^>]*?(/?)>"));
    static const QRegularExpression nulKey(
        QStringLiteral("<key>[^<]*&#(0+|[xX]0+);[^<]*</key>"));
    const QString text = QString::fromUtf8(data);
    int depth = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(3).isEmpty())
            continue; // empty, as in <array/>
        // Checked after each opening tag, so the 65th nested opening fails.
        depth += match.captured(1).isEmpty() ? 1 : -1;
        if (depth > MaximumDepth)
            return false;
    }
    return !nulKey.match(text).hasMatch();
}

} // namespace

bool isAcceptable(const QByteArray &data)
{
    if (data.startsWith("bplist00"))
        return BinaryWalk(data).isAcceptable();
    return isAcceptableXml(data);
}

} // namespace PropertyListLimits
