/*
 * Tests CalendarDate::dateKey, which gives the yyyy-MM-dd day a number of days after a moment, and
 * CalendarDate::reformat, which rewrites a date text from one pattern to another or gives nullopt.
 * ScopedTimeZone sets TZ and calls tzset on entry and on exit, so local time follows the chosen
 * zone only within its scope.
 */
#include "platform/core/CalendarDate.h"
#include "support/ScopedEnvironment.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>
#include <ctime>

namespace {

// Puts the process in a time zone for the life of the object.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray &zone)
    {
        m_zone.set("TZ", zone);
        // tzset makes the C library reread TZ; without it the change would not reach local-time
        // conversions.
        tzset();
    }
    ~ScopedTimeZone()
    {
        m_zone.restore();
        tzset();
    }

private:
    ScopedEnvironment m_zone;
};

QDateTime localNoon(int year, int month, int day)
{
    // Noon keeps the local date far from midnight, so a summer-time shift cannot move it to
    // another day.
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

TEST(CalendarDateTest, DateKeysCrossMonthAndYearEnds)
{
    struct Case
    {
        QDateTime now;
        int days;
        const char *key;
    };
    // Covers month and year ends, leap years including 2100, which is not one, and a negative
    // offset back across a year end.
    const Case cases[] = {
        {localNoon(2026, 3, 9), 0, "2026-03-09"},
        {localNoon(2026, 3, 9), 2, "2026-03-11"},
        {localNoon(2026, 1, 31), 1, "2026-02-01"},
        {localNoon(2026, 4, 30), 1, "2026-05-01"},
        {localNoon(2026, 12, 31), 1, "2027-01-01"},
        {localNoon(2026, 12, 30), 2, "2027-01-01"},
        {localNoon(2026, 12, 31), 2, "2027-01-02"},
        {localNoon(2024, 2, 28), 1, "2024-02-29"},
        {localNoon(2023, 2, 28), 1, "2023-03-01"},
        {localNoon(2100, 2, 28), 1, "2100-03-01"},
        {localNoon(2026, 10, 1), 0, "2026-10-01"},
        {localNoon(2026, 11, 29), 2, "2026-12-01"},
        {localNoon(2026, 1, 1), -1, "2025-12-31"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarDate::dateKey(c.days, c.now), QString::fromLatin1(c.key)) << c.now.toString().toStdString() << " + " << c.days;
}

TEST(CalendarDateTest, TheDayIsTheDayOfTheDevicesTimeZone)
{
    ScopedTimeZone zone("CST-8"); // eight hours east of UTC, no summer time
    // 20:30 UTC plus eight hours is 04:30 on 1 January 2027, so the key rolls into the new year.
    const QDateTime lateInUtc(QDate(2026, 12, 31), QTime(20, 30), Qt::UTC);
    EXPECT_EQ(CalendarDate::dateKey(0, lateInUtc), QStringLiteral("2027-01-01"));
    EXPECT_EQ(CalendarDate::dateKey(2, lateInUtc), QStringLiteral("2027-01-03"));
    // 15:59 UTC is 23:59 local, one minute short of the next day, so the key stays on 30 June.
    const QDateTime earlyInUtc(QDate(2026, 6, 30), QTime(15, 59), Qt::UTC);
    EXPECT_EQ(CalendarDate::dateKey(0, earlyInUtc), QStringLiteral("2026-06-30"));

    // Without a moment given, the key is today's.
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Reading the date before and after the call allows for midnight passing in between.
    const QString key = CalendarDate::dateKey(0);
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(key == before || key == after) << key.toStdString();
}

TEST(CalendarDateTest, ReformatWritesTheSameMomentInTheOtherPattern)
{
    const QString from = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QString to = QStringLiteral("MM-dd HH:mm");
    const std::pair<const char *, const char *> good[] = {
        {"2014-11-05 08:30:00", "11-05 08:30"},
        {"2014-01-02 00:00:59", "01-02 00:00"},
        {"2016-02-29 23:59:59", "02-29 23:59"},
    };
    for (const auto &[text, shown] : good) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CalendarDate::reformat(QString::fromLatin1(text), from, to), QString::fromLatin1(shown));
        // Repeating the check inside another zone shows the text does not shift through local
        // time.
        ScopedTimeZone zone("CST-8");
        EXPECT_EQ(CalendarDate::reformat(QString::fromLatin1(text), from, to), QString::fromLatin1(shown));
    }

    // A missing time, month 13, 29 February in a non-leap year, hour 25, trailing text and words
    // all give nullopt.
    const char *bad[] = {"", "2014-11-05", "2014-13-05 08:30:00", "2015-02-29 08:30:00", "2014-11-05 25:00:00",
                         "2014-11-05 08:30:00 extra", "昨天 08:30", "null"};
    for (const char *text : bad)
        EXPECT_EQ(CalendarDate::reformat(QString::fromUtf8(text), from, to), std::nullopt) << text;
}

} // namespace
