/*
 * Turns a day offset into a "yyyy-MM-dd" key and rewrites date texts from one pattern to another,
 * always on the Gregorian calendar.
 */
#include "platform/core/CalendarDate.h"

#include <QCalendar>

QString CalendarDate::dateKey(int daysFromToday, const QDateTime &now)
{
    // toLocalTime comes first, so the day is the device's calendar day even when `now` is given in
    // UTC. For example, 31 December plus 1 gives 1 January of the next year.
    const QDate day = now.toLocalTime().date().addDays(daysFromToday);
    return day.toString(QStringLiteral("yyyy-MM-dd"), QCalendar(QCalendar::System::Gregorian));
}

std::optional<QString> CalendarDate::reformat(const QString &text, const QString &fromPattern,
                                              const QString &toPattern)
{
    const QCalendar gregorian(QCalendar::System::Gregorian);
    const QDateTime moment = QDateTime::fromString(text, fromPattern, gregorian);
    // An invalid result covers both a text that misses the pattern and one that names an
    // impossible time, such as 30 February.
    if (!moment.isValid())
        return std::nullopt;
    return moment.toString(toPattern, gregorian);
}
