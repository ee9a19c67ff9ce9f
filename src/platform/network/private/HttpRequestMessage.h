#pragma once

#include "platform/network/Transfer.h"

#include <QByteArray>
#include <optional>

// A request as it goes out on its connection.
namespace HttpRequestMessage {

// The request line, the headers and the body. The length is always the body's own, and a header
// that would break the message (a bad name, a line break in its value) is left out. None when the
// method cannot be sent.
std::optional<QByteArray> encode(const TransferSpec &spec, const QByteArray &cookies);

} // namespace HttpRequestMessage
