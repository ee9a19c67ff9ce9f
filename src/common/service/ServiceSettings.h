#pragma once

#include <QString>

// The settings of the authority's service. The compiled-in values are placeholders (the operator's
// host names and signature scheme are not known here); each is overridden by its TAVRIN_* variable.
// The signature settings are secrets: never log or show them.
class ServiceSettings
{
public:
    // Plain-HTTP scheme and host, no trailing "/".
    static QString webDomainName();
    static QString appApiDomainName();
    // The host whose reachability stands for the network's.
    static QString connectionTestHost();
    // One Chinese character, a key of the "Province" list.
    static QString defaultPlatePrefix();
    // 10 and 14 printable ASCII characters around the signed query text.
    static QString signPrefix();
    static QString signSuffix();
    // 31 distinct zero-based positions (0-31) of a 32-digit hex digest, comma separated, in order.
    static QString signDigitRule();
};
