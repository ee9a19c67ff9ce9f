/*
 * Checks startupSettingsProblem against TAVRIN_SIGN_DIGIT_RULE: an empty result with no override,
 * a message naming the variable for a repeated position or a wrong count, and an empty result
 * again for 31 distinct positions.
 */
#include "app/StartupSettingsCheck.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

TEST(StartupSettingsCheckTest, RefusesADigitRuleThatIsNot31DistinctPositions)
{
    EXPECT_EQ(startupSettingsProblem(), QString()); // the compiled-in rule
    const QByteArray secretish = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,29";
    {
        ScopedEnvironment rule("TAVRIN_SIGN_DIGIT_RULE", secretish);
        const QString problem = startupSettingsProblem();
        EXPECT_TRUE(problem.contains(QStringLiteral("TAVRIN_SIGN_DIGIT_RULE")));
        EXPECT_TRUE(problem.contains(QStringLiteral("appears twice")));
        // The message must name the variable and the fault but must never echo the value that was
        // set.
        EXPECT_FALSE(problem.contains(QString::fromLatin1(secretish)));
    }
    {
        ScopedEnvironment rule("TAVRIN_SIGN_DIGIT_RULE", "1,2,3");
        EXPECT_TRUE(startupSettingsProblem().contains(QStringLiteral("3 positions instead of 31")));
    }
    // Positions 1 to 31 in reverse order are still accepted.
    ScopedEnvironment rule("TAVRIN_SIGN_DIGIT_RULE",
                           "31,30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1");
    EXPECT_EQ(startupSettingsProblem(), QString());
}
