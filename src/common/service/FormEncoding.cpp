/*
 * Forwards to FormUrlEncoding; the integer overload turns the number into decimal text first, so
 * -5 is encoded as the text "-5".
 */
#include "common/service/FormEncoding.h"

#include "platform/core/FormUrlEncoding.h"

namespace FormEncoding {

QString encodeValue(const QString &value)
{
    return FormUrlEncoding::encode(value);
}

QString encodeValue(qint64 value)
{
    return FormUrlEncoding::encode(QString::number(value));
}

QByteArray formBody(const QList<QPair<QString, QString>> &fields)
{
    return FormUrlEncoding::body(fields);
}

} // namespace FormEncoding
