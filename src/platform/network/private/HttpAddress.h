#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Request addresses as the bytes that go out. A service address is built already percent-encoded
// (each value as a form value); reading it back through QUrl(QString) would decode what was
// encoded, so addresses travel as their encoded bytes and are never decoded on the way.
namespace HttpAddress {

// The address text as bytes to send: what is ASCII stays byte for byte (percent triples included);
// other characters and spaces or controls are percent-encoded from their UTF-8 bytes.
QByteArray fromText(const QString &address);
// The URL of the encoded bytes, for the transport. Qt keeps every byte except triples of the
// characters that never need encoding (letters, digits, "-", ".", "_", "~"), which it writes
// plainly; the two forms are the same address.
QUrl toUrl(const QByteArray &encoded);
// Whether the client can make a request of the address at all: http or https with a host.
bool isUsable(const QUrl &url);
bool isSecure(const QUrl &url);
// The port the address names, or its scheme's own.
quint16 portOf(const QUrl &url);
// "scheme://host:port": which kept-alive connections can carry a request to the address.
QString originOf(const QUrl &url);

} // namespace HttpAddress
