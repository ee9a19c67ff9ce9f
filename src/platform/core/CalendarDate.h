#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Calendar days and date texts in the device's time zone, on the Gregorian calendar.
class CalendarDate
{
public:
    // The day that lies the given number of whole days after the day of `now` (negative: before),
    // as "yyyy-MM-dd": across the end of a month to the first of the next, across 31 December to
    // 1 January of the next year.
    static QString dateKey(int daysFromToday, const QDateTime &now = QDateTime::currentDateTime());

    // The moment a text gives in one fixed pattern, written in another ("yyyy-MM-dd HH:mm:ss" to
    // "MM-dd HH:mm"); no text when the text does not fit the pattern or names no real time.
    static std::optional<QString> reformat(const QString &text, const QString &fromPattern,
                                           const QString &toPattern);
};
