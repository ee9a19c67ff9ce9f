#pragma once

#include <QByteArray>
#include <QImage>

namespace ImageDecoding {

// Pictures come from outside (the network): one is decoded only when the size its header declares
// is sane, so a few bytes cannot claim the memory of a huge bitmap, whatever Qt's own allocation
// limit. Far above the screen's needs (a banner page is 640 x 240 pixels).
inline constexpr qint64 MaximumPixels = 2048 * 2048;

// Decodes an image of any supported format. A PNG, the usual case, is read by the built-in reader
// straight away, without loading every image format plugin to ask which one knows the data. An
// image declaring more pixels than the bound is decoded scaled down into it where its format
// allows that, and refused (null) otherwise; so is one that declares no size.
QImage fromData(const QByteArray &data);

}
