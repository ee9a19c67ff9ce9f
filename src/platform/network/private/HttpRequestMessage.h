#pragma once

#include "platform/network/Transfer.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// A request as it goes out on its connection.
namespace HttpRequestMessage {

// The request line, the headers and the body. The length is always the body's own, and a header
// that would break the message (a bad name, a line break in its value) is left out. None when the
// method cannot be sent.
std::optional<QByteArray> encode(const TransferSpec &spec, const QByteArray &cookies);
// "scheme://host:port": which kept-alive connections can carry a request to the address.
QString originOf(const QUrl &url);
// The port the address names, or its scheme's own.
quint16 portOf(const QUrl &url);

} // namespace HttpRequestMessage
