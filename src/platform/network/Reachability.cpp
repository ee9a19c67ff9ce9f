/*
 * Tells whether a host can be reached without sending it anything. The name is resolved on the
 * calling thread, and for each resolved address a connected datagram socket makes the system pick
 * a route and report the local address it would use. The interface holding that local address
 * decides between the mobile network and Wi-Fi. A name that is empty, does not resolve or has no
 * routable address is NotReachable.
 */
#include "platform/network/Reachability.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Connecting a datagram socket only picks a route (nothing is sent); returns the local address the
// route uses, null when there is none.
QHostAddress localAddressOfRouteTo(const QHostAddress &address)
{
    sockaddr_storage remote {};
    socklen_t remoteLength = 0;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&remote);
        v4->sin_family = AF_INET;
        // Port 80 only completes the address, since connecting a datagram socket sends nothing.
        v4->sin_port = htons(80);
        v4->sin_addr.s_addr = htonl(address.toIPv4Address());
        remoteLength = sizeof(sockaddr_in);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&remote);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(80);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        memcpy(&v6->sin6_addr, &bytes, sizeof bytes);
        remoteLength = sizeof(sockaddr_in6);
    } else {
        // Addresses of any other protocol have no route to ask about.
        return {};
    }
    const int fd = ::socket(remote.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    QHostAddress local;
    sockaddr_storage bound {};
    socklen_t boundLength = sizeof bound;
    // A failed connect, for example when there is no route, leaves local null.
    if (::connect(fd, reinterpret_cast<sockaddr *>(&remote), remoteLength) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &boundLength) == 0)
        local = QHostAddress(reinterpret_cast<sockaddr *>(&bound));
    ::close(fd);
    return local;
}

bool isMobileLink(const QHostAddress &local)
{
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().isEqual(local)) {
                // Only these link types, or a "wwan" name, count as mobile. Any other link, or an
                // address found on no interface, gives false and so counts as Wi-Fi.
                const auto type = interface.type();
                return type == QNetworkInterface::Phonet || type == QNetworkInterface::Ieee80216
                    || interface.name().startsWith(QLatin1String("wwan"));
            }
        }
    }
    return false;
}

} // namespace

Reachability Reachability::reachabilityWithHostName(const QString &hostName)
{
    // The name is trimmed, so a name of only spaces becomes empty and is never resolved.
    return Reachability(hostName.trimmed());
}

NetworkStatus Reachability::currentReachabilityStatus() const
{
    if (m_hostName.isEmpty())
        return NetworkStatus::NotReachable;
    // The lookup blocks the calling thread until the resolver answers.
    const QHostInfo info = QHostInfo::fromName(m_hostName);
    if (info.error() != QHostInfo::NoError)
        return NetworkStatus::NotReachable;
    // Addresses are tried in resolver order, and the first one with a route decides the status.
    for (const QHostAddress &address : info.addresses()) {
        const QHostAddress local = localAddressOfRouteTo(address);
        if (!local.isNull())
            return isMobileLink(local) ? NetworkStatus::ReachableViaWWAN : NetworkStatus::ReachableViaWiFi;
    }
    return NetworkStatus::NotReachable;
}
