/*
 * Checks that a reachability status built from a host name is reachable only for the loopback
 * forms, and not for an unresolvable name, an empty one or blanks; every reachable host must also
 * report Wi-Fi.
 */
#include "platform/network/Reachability.h"

#include <gtest/gtest.h>

TEST(ReachabilityTest, AnswersForNamesAndAddressesWithoutAConnection)
{
    // Loopback always has a route; a name that cannot resolve, or none, is not reachable.
    const struct { QString host; bool reachable; } cases[] = {
        {QStringLiteral("127.0.0.1"), true},
        {QStringLiteral("localhost"), true},
        {QStringLiteral("::1"), true},
        {QStringLiteral("no-such-host.invalid"), false},
        {QString(), false},
        {QStringLiteral("   "), false},
    };
    for (const auto &c : cases) {
        const NetworkStatus status = Reachability::reachabilityWithHostName(c.host).currentReachabilityStatus();
        // The host is streamed into the failure message so a failing row names itself.
        EXPECT_EQ(status != NetworkStatus::NotReachable, c.reachable) << c.host.toStdString();
        if (c.reachable) {
            EXPECT_EQ(status, NetworkStatus::ReachableViaWiFi) << "a wired or loopback link counts as Wi-Fi";
        }
    }
}
