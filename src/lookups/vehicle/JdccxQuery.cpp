/*
 * Builds the two form fields of a vehicle query from the form entries and a clock reading: the
 * seconds are clamped to 32 bits and joined with the trimmed entries by underscores, the result is
 * percent-decoded, and that decoded text is signed.
 */
#include "lookups/vehicle/JdccxQuery.h"

#include "common/service/ServiceSettings.h"
#include "common/service/SignDigitRule.h"
#include "lookups/vehicle/JdccxDetail.h"
#include "lookups/vehicle/Utils.h"
#include "platform/core/PercentDecoding.h"

#include <limits>

qint64 JdccxQuery::secondsSinceEpoch(const QDateTime &clock)
{
    return clock.toMSecsSinceEpoch() / 1000;
}

qint32 JdccxQuery::requestTime(qint64 secondsSinceEpoch)
{
    constexpr qint64 lowest = std::numeric_limits<qint32>::min();
    constexpr qint64 highest = std::numeric_limits<qint32>::max();
    // Example: 2147483648 seconds clamps to 2147483647; any value inside the 32-bit range passes
    // unchanged.
    return qint32(qBound(lowest, secondsSinceEpoch, highest));
}

QString JdccxQuery::queryText(const JdccxDetail &detail, qint32 requestTime)
{
    // Plate parts join with no separator, e.g. "X", "A" and "12345" give "XA12345".
    const QString plate = detail.hphm_1.trimmed() + detail.hphm_2.trimmed() + detail.hphm_3.trimmed();
    // Example: time 100, plate XA12345, type T and code 6789 give "100_XA12345_T_6789".
    return QString::number(requestTime) + QLatin1Char('_') + plate + QLatin1Char('_')
        + detail.hphm_4.trimmed() + QLatin1Char('_') + detail.hphm_5.trimmed();
}

QString JdccxQuery::decoded(const QString &text)
{
    return PercentDecoding::decode(text).value_or(text);
}

QString JdccxQuery::signature(const QString &q)
{
    const Utils utils;
    // encryptSendString runs twice, first over the surrounded text and then over its own result;
    // the digit rule rewrites the second result.
    const QString d1 = utils.encryptSendString(utils.surroundStrSend(q));
    const QString d2 = utils.encryptSendString(d1);
    // The rule text is read from the settings and parsed again on every call.
    const std::optional<SignDigitRule> rule = SignDigitRule::parse(ServiceSettings::signDigitRule());
    // The application refuses to start with a bad rule; an empty signature is refused by the service.
    return rule ? QString::fromLatin1(rule->apply(d2.toLatin1())) : QString();
}

JdccxQuery JdccxQuery::make(const JdccxDetail &detail, qint64 secondsSinceEpoch)
{
    JdccxQuery query;
    // The signature is made over the decoded text that is sent, so the two fields match.
    query.hphminfo = decoded(queryText(detail, requestTime(secondsSinceEpoch)));
    query.sign = signature(query.hphminfo);
    return query;
}
