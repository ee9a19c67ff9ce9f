#pragma once

#include <QDateTime>
#include <QString>

struct JdccxDetail;

// The two form fields of one vehicle query: the query text "hphminfo" and its signature "sign",
// both made from the same request time.
struct JdccxQuery
{
    QString hphminfo;
    QString sign;

    // Whole seconds since 1970 of a clock reading, the fraction dropped toward zero (an integer
    // conversion), so that a clock before 1970 is not taken a second further back.
    static qint64 secondsSinceEpoch(const QDateTime &clock);
    // Seconds since 1970 in the query's signed 32-bit form, clamped to its range.
    static qint32 requestTime(qint64 secondsSinceEpoch);
    // "time_plate_type_code" from the trimmed entries, before percent-decoding.
    static QString queryText(const JdccxDetail &detail, qint32 requestTime);
    // The text percent-decoded as UTF-8; a text that does not decode is sent as typed, so the
    // service still gets a text and a signature that match it.
    static QString decoded(const QString &text);
    // 31 lower-case hex digits: the digit rule over MD5 of the hex MD5 of prefix + q + suffix.
    static QString signature(const QString &q);

    static JdccxQuery make(const JdccxDetail &detail, qint64 secondsSinceEpoch);
};
