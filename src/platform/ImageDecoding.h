#pragma once

#include <QByteArray>
#include <QImage>

namespace ImageDecoding {

// Decodes an image of any supported format. A PNG, the usual case, is read by the built-in reader
// straight away, without loading every image format plugin to ask which one knows the data.
QImage fromData(const QByteArray &data);

}
