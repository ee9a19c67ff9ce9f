/*
 * Parses a property list with libplist and copies it at once into an immutable tree of shared
 * Nodes, after which the libplist tree is freed. Each PropertyList is a handle on a Node: copies
 * share it, and a handle without a node is Null, which every accessor treats as empty. Scalars
 * live in a QVariant whose kind follows Type, while arrays and dictionaries keep their children in
 * items. The to... converters read across types with fallbacks instead of failing.
 */
#include "platform/resources/PropertyList.h"

#include "platform/resources/private/PropertyListLimits.h"

#include <QFile>
#include <plist/plist.h>

#include <cstdlib>

// A dictionary keeps its keys in order in keys, with items[i] the value of keys[i]; an array
// leaves keys empty.
struct PropertyList::Node
{
    Type type = Type::Null;
    QVariant scalar;
    std::vector<PropertyList> items;   // array items, or dictionary values
    QStringList keys;                  // dictionary keys, paired with items
};

PropertyList::PropertyList(std::shared_ptr<const Node> node)
    : m_node(std::move(node))
{
}

PropertyList PropertyList::fromData(const QByteArray &data)
{
    // Empty data, and data that PropertyListLimits refuses, never reach the parser. A parse that
    // yields no root gives a Null list.
    if (data.isEmpty() || !PropertyListLimits::isAcceptable(data))
        return {};
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root)
        return {};
    // convert() copies everything it keeps, so the libplist tree can be freed right after.
    PropertyList result(convert(root));
    plist_free(root);
    return result;
}

PropertyList PropertyList::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromData(file.readAll());
}

std::shared_ptr<const PropertyList::Node> PropertyList::convert(void *plistNode)
{
    auto node = std::make_shared<Node>();
    plist_t p = plistNode;
    switch (plist_get_node_type(p)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(p, &value);
        node->type = Type::Boolean;
        node->scalar = value != 0;
        break;
    }
    case PLIST_UINT: {
        // Negative integers are stored as their two's complement.
        uint64_t value = 0;
        plist_get_uint_val(p, &value);
        node->type = Type::Integer;
        // The unsigned value is reinterpreted as signed, so 2^64 - 1 reads back as -1.
        node->scalar = qint64(value);
        break;
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(p, &value);
        node->type = Type::Real;
        node->scalar = value;
        break;
    }
    case PLIST_STRING: {
        // By its length: a string may hold a NUL.
        uint64_t length = 0;
        const char *value = plist_get_string_ptr(p, &length);
        node->type = Type::String;
        node->scalar = QString::fromUtf8(value ? value : "", value ? qsizetype(length) : 0);
        break;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(p, &seconds, &microseconds);
        // Dates count from 2001-01-01 UTC.
        const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        node->type = Type::Date;
        // Microseconds are cut to whole milliseconds: 1500 microseconds add 1 millisecond.
        node->scalar = epoch.addMSecs(qint64(seconds) * 1000 + microseconds / 1000);
        break;
    }
    case PLIST_DATA: {
        char *bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(p, &bytes, &length);
        node->type = Type::Data;
        node->scalar = QByteArray(bytes ? bytes : "", qsizetype(length));
        // The buffer that plist_get_data_val returned is freed here, once it has been copied into
        // the QByteArray.
        free(bytes);
        break;
    }
    case PLIST_ARRAY: {
        node->type = Type::Array;
        const uint32_t size = plist_array_get_size(p);
        node->items.reserve(size);
        // Items are converted recursively, in array order.
        for (uint32_t i = 0; i < size; ++i)
            node->items.push_back(PropertyList(convert(plist_array_get_item(p, i))));
        break;
    }
    case PLIST_DICT: {
        node->type = Type::Dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(p, &iter);
        if (!iter)
            break;
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            // Iteration ends when no value comes back; the key from that last step is freed as
            // well.
            plist_dict_next_item(p, iter, &key, &value);
            if (!value) {
                free(key);
                break;
            }
            // A duplicate key is stored twice, and value() finds the first.
            node->keys.append(QString::fromUtf8(key ? key : ""));
            node->items.push_back(PropertyList(convert(value)));
            free(key);
        }
        free(iter);
        break;
    }
    // Any other node type becomes a node of Type::Null.
    default:
        break;
    }
    return node;
}

PropertyList::Type PropertyList::type() const
{
    return m_node ? m_node->type : Type::Null;
}

QStringList PropertyList::keys() const
{
    return isDictionary() ? m_node->keys : QStringList();
}

PropertyList PropertyList::value(const QString &key) const
{
    if (!isDictionary())
        return {};
    // Lookup is a linear search over the keys, and the first match wins.
    const qsizetype index = m_node->keys.indexOf(key);
    return index < 0 ? PropertyList() : m_node->items[size_t(index)];
}

bool PropertyList::contains(const QString &key) const
{
    return isDictionary() && m_node->keys.contains(key);
}

int PropertyList::count() const
{
    return isArray() || isDictionary() ? int(m_node->items.size()) : 0;
}

PropertyList PropertyList::at(int index) const
{
    // Only arrays are indexed; a dictionary's values are reached by key.
    if (!isArray() || index < 0 || size_t(index) >= m_node->items.size())
        return {};
    return m_node->items[size_t(index)];
}

QString PropertyList::toString() const
{
    switch (type()) {
    case Type::String:
        return m_node->scalar.toString();
    case Type::Integer:
        return QString::number(m_node->scalar.toLongLong());
    case Type::Real:
        // 17 significant digits, so that the text reads back as the same double.
        return QString::number(m_node->scalar.toDouble(), 'g', 17);
    case Type::Boolean:
        // Booleans become "1" or "0"; Data, Date, Array, Dictionary and Null give an empty string.
        return m_node->scalar.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

qint64 PropertyList::toInteger(bool *ok, qint64 fallback) const
{
    bool converted = false;
    qint64 result = fallback;
    switch (type()) {
    case Type::Integer:
        result = m_node->scalar.toLongLong();
        converted = true;
        break;
    case Type::Boolean:
        result = m_node->scalar.toBool() ? 1 : 0;
        converted = true;
        break;
    case Type::Real: {
        const double value = m_node->scalar.toDouble();
        // The range keeps the cast within qint64, whose limit is about 9.22e18. NaN fails both
        // comparisons and keeps the fallback, and fractions are truncated toward zero, so 2.9
        // gives 2.
        if (value >= -9.2e18 && value <= 9.2e18) {
            result = qint64(value);
            converted = true;
        }
        break;
    }
    case Type::String: {
        // Strings are trimmed, so " 42 " gives 42, while "4.2" fails and keeps the fallback.
        const qint64 value = m_node->scalar.toString().trimmed().toLongLong(&converted);
        if (converted)
            result = value;
        break;
    }
    default:
        break;
    }
    if (ok)
        *ok = converted;
    return result;
}

double PropertyList::toDouble() const
{
    switch (type()) {
    case Type::Integer:
    case Type::Real:
    case Type::String:
        // A string that is not a number converts to 0.
        return m_node->scalar.toDouble();
    case Type::Boolean:
        return m_node->scalar.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

bool PropertyList::toBool() const
{
    switch (type()) {
    case Type::Boolean:
        return m_node->scalar.toBool();
    case Type::Integer:
        return m_node->scalar.toLongLong() != 0;
    case Type::Real:
        return m_node->scalar.toDouble() != 0;
    case Type::String: {
        const QString text = m_node->scalar.toString().trimmed().toLower();
        // "YES", " true " and "7" are true. "no", "0" and "abc" are false, since text that is not
        // a number converts to 0.
        return text == QLatin1String("yes") || text == QLatin1String("true") || text.toLongLong() != 0;
    }
    default:
        return false;
    }
}

QByteArray PropertyList::toData() const
{
    // Only Data gives bytes; a string is not converted.
    return type() == Type::Data ? m_node->scalar.toByteArray() : QByteArray();
}

QVariant PropertyList::toVariant() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Array: {
        QVariantList list;
        for (const PropertyList &item : m_node->items)
            list.append(item.toVariant());
        return list;
    }
    case Type::Dictionary: {
        QVariantMap map;
        // QVariantMap keeps one value per key, so with duplicate keys the last one wins here,
        // while value() returns the first.
        for (int i = 0; i < m_node->keys.size(); ++i)
            map.insert(m_node->keys.at(i), m_node->items[size_t(i)].toVariant());
        return map;
    }
    default:
        // Scalars come back as stored: a Date as QDateTime and Data as QByteArray.
        return m_node->scalar;
    }
}
