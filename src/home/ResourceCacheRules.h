#pragma once

#include <QByteArray>

// What the banner's cache keeps: a received body replaces the stored copy only when it is what
// the banner can show, so a junk reply never costs the slides shown when the service is out of
// reach.
namespace ResourceCacheRules {

// A slide list with at least one slide.
bool isSlideList(const QByteArray &body);
// A picture that decodes within the decoding bound.
bool isSlideImage(const QByteArray &body);

} // namespace ResourceCacheRules
