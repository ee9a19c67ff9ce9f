#pragma once

#include <QString>

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

// Whether a named host can be reached now, asked synchronously on the calling thread. Nothing is
// sent to the host: its name is resolved and the system is asked for a route to it; the link of
// that route tells Wi-Fi from the mobile network (a wired or unknown link counts as Wi-Fi).
class Reachability
{
public:
    static Reachability reachabilityWithHostName(const QString &hostName);

    NetworkStatus currentReachabilityStatus() const;
    QString hostName() const { return m_hostName; }

private:
    explicit Reachability(const QString &hostName) : m_hostName(hostName) {}

    QString m_hostName;
};
