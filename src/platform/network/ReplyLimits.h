#pragma once

#include <QtGlobal>

// What one reply of the service may cost. Each bound lies far above any real reply; a reply past
// one is refused as a whole, so no reply, whatever its shape or size, can take the program down.
namespace ReplyLimits {

// The body as the program receives it (inflated when it came compressed), and as it is stored.
inline constexpr qsizetype MaximumBodyBytes = 8 * 1024 * 1024;
// The status line and headers together, and likewise the trailers of a chunked body; also the
// longest line of chunk framing.
inline constexpr qsizetype MaximumHeadBytes = 64 * 1024;

} // namespace ReplyLimits
