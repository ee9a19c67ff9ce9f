/*
 * Parses a reply body into its top-level object and judges "status" by two rules. It converts
 * loose JSON values to integers and texts: a text by its leading digits, a number truncated, true
 * and false as 1 and 0, each saturating at the 64-bit range.
 */
#include "common/service/StatusEnvelope.h"

#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// Reads optional spaces, one sign and the leading digits, and stops at the first other character:
// "  42abc" gives 42, and a text without digits gives 0 rather than no value.
std::optional<qint64> integerFromText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Digits beyond the range saturate at its ends, as the platform's own number reading does.
    constexpr quint64 maximum = quint64(std::numeric_limits<qint64>::max());
    // A negative number may reach one past the largest positive value, so "-9223372036854775808"
    // lands exactly on the minimum.
    const quint64 bound = negative ? maximum + 1 : maximum;
    quint64 result = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const unsigned digit = text.at(i).unicode() - '0';
        // Checked before multiplying, so the result never overflows; once a digit would pass the
        // bound, the result is the bound and the remaining digits are ignored.
        if (result > (bound - digit) / 10) {
            result = bound;
            break;
        }
        result = result * 10 + digit;
    }
    if (!negative)
        return qint64(result);
    return result == bound ? std::numeric_limits<qint64>::min() : -qint64(result);
}

std::optional<qint64> integerFromNumber(double number)
{
    if (std::isnan(number))
        return 0;
    // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2; infinities saturate below.
    const double truncated = std::trunc(number);
    if (truncated >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (truncated <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(truncated);
}

} // namespace

StatusEnvelope StatusEnvelope::parse(const QByteArray &body)
{
    StatusEnvelope envelope;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Invalid JSON or a top-level list leaves an empty object with isObject false.
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        envelope.m_object = document.object();
        envelope.m_isObject = true;
    }
    return envelope;
}

bool StatusEnvelope::isNonZero() const
{
    return status().value_or(0) != 0;
}

StatusEnvelope::Judgement StatusEnvelope::exactlyOne() const
{
    // A status of 2 or -1 gives Nothing, whereas the non-zero rule counts it as data.
    switch (status().value_or(0)) {
    case 1:
        return Judgement::Data;
    case 0:
        return Judgement::NoData;
    default:
        return Judgement::Nothing;
    }
}

bool StatusEnvelope::isTextOne() const
{
    const QJsonValue value = m_object.value(QStringLiteral("status"));
    // Only the text "1" passes; the number 1 does not.
    return value.isString() && value.toString() == QLatin1String("1");
}

std::optional<qint64> StatusEnvelope::integerValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return integerFromNumber(value.toDouble());
    case QJsonValue::String:
        return integerFromText(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return std::nullopt;
    }
}

QString StatusEnvelope::text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers below 9e15 in size print as integer digits, so 3.0 gives "3"; others print
        // in their shortest form, so 2.5 gives "2.5".
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}
