#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Values placed in service addresses and form bodies: UTF-8 bytes, with ASCII letters, digits,
// "-", "_" and "." kept and every other byte written as an upper-case percent triple.
namespace FormEncoding {

QString encodeValue(const QString &value);
// Decimal text first ("-" for negatives), then encoded like any value.
QString encodeValue(qint64 value);
// key=value pairs in the order given, each side encoded, joined with "&"; the UTF-8 bytes.
QByteArray formBody(const QList<QPair<QString, QString>> &fields);

} // namespace FormEncoding
