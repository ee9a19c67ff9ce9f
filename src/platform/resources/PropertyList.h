#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

// A parsed property list (XML or binary) as a read-only value tree. Dictionaries keep their keys
// in the order in which they stand in the file; roots may be of any type. A missing value is null.
class PropertyList
{
public:
    enum class Type { Null, Boolean, Integer, Real, String, Date, Data, Array, Dictionary };

    PropertyList() = default;
    static PropertyList fromData(const QByteArray &data);
    static PropertyList fromFile(const QString &path);

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }

    // Dictionary access.
    QStringList keys() const;
    PropertyList value(const QString &key) const;
    bool contains(const QString &key) const;

    // Array access (count() is also a dictionary's number of entries).
    int count() const;
    PropertyList at(int index) const;

    // Scalars: numbers as decimal text, a string as itself, otherwise empty.
    QString toString() const;
    // A number, or a string holding a whole number; otherwise the fallback (ok false).
    qint64 toInteger(bool *ok = nullptr, qint64 fallback = 0) const;
    double toDouble() const;
    bool toBool() const;
    QByteArray toData() const;
    QVariant toVariant() const;

private:
    struct Node;
    explicit PropertyList(std::shared_ptr<const Node> node);
    static std::shared_ptr<const Node> convert(void *plistNode);

    std::shared_ptr<const Node> m_node;
};
