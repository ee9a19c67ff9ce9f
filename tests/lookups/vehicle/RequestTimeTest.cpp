/*
 * Feeds JdccxQuery::secondsSinceEpoch millisecond clocks on both sides of 1970, then builds a
 * query from a filled JdccxDetail to check that those whole seconds lead its hphminfo field.
 */
#include "lookups/vehicle/JdccxDetail.h"
#include "lookups/vehicle/JdccxQuery.h"

#include <gtest/gtest.h>

// The request time is the clock's seconds with the fraction dropped toward zero, before 1970 too.
TEST(RequestTimeTest, DropsTheFractionTowardZeroOnBothSidesOf1970)
{
    const struct { qint64 msecs; qint64 seconds; } cases[] = {
        {-500, 0}, {-999, 0}, {-1000, -1}, {-1500, -1}, {0, 0}, {500, 0}, {1999, 1},
        {1400000000999, 1400000000}, {-1400000000999, -1400000000},
    };
    for (const auto &c : cases) {
        const QDateTime clock = QDateTime::fromMSecsSinceEpoch(c.msecs, Qt::UTC);
        EXPECT_EQ(JdccxQuery::secondsSinceEpoch(clock), c.seconds) << c.msecs;
    }
    JdccxDetail detail;
    detail.hphm_1 = QStringLiteral("冀");
    detail.hphm_2 = QStringLiteral("A");
    detail.hphm_3 = QStringLiteral("12345");
    detail.hphm_4 = QStringLiteral("02");
    detail.hphm_5 = QStringLiteral("1234");
    // -500 ms truncates to 0 where flooring would give -1, so hphminfo must begin "0_" and not
    // "-1_".
    const QDateTime halfASecondBefore1970 = QDateTime::fromMSecsSinceEpoch(-500, Qt::UTC);
    EXPECT_TRUE(JdccxQuery::make(detail, JdccxQuery::secondsSinceEpoch(halfASecondBefore1970))
                    .hphminfo.startsWith(QStringLiteral("0_")));
}
