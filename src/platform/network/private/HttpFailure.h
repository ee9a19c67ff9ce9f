#pragma once

#include <QString>

// The HTTP client's failure texts, as users see them in the failure alert.
namespace HttpFailure {

inline QString timedOut() { return QStringLiteral("The request timed out"); }
inline QString connectionFailure() { return QStringLiteral("A connection failure occurred"); }
inline QString badUrl() { return QStringLiteral("Unable to create request (bad url?)"); }
inline QString tooManyRedirects() { return QStringLiteral("The request failed because it redirected too many times"); }
inline QString cancelled() { return QStringLiteral("The request was cancelled"); }
inline QString authenticationNeeded() { return QStringLiteral("Authentication needed"); }

} // namespace HttpFailure
