#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// application/x-www-form-urlencoded as the service reads it: UTF-8 bytes, ASCII letters, digits,
// "-", "_" and "." kept, every other byte an upper-case percent triple.
namespace FormUrlEncoding {

QString encode(const QString &value);
// key=value pairs in order, joined with "&"; the UTF-8 bytes.
QByteArray body(const QList<QPair<QString, QString>> &fields);

} // namespace FormUrlEncoding
