#pragma once

#include "platform/network/Transfer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads one HTTP/1.1 reply from the bytes of its connection as they arrive: the status line and
// headers (interim 1xx replies passed over), then the body, however it is framed: by its length,
// in chunks, or by the connection's close. A reply that breaks the protocol fails: a body whose
// framing cannot be read cannot be known to be whole.
class HttpReplyReader
{
public:
    enum class State { ReadingHead, ReadingBody, Complete, Failed };

    // A reply to HEAD has no body, whatever its headers say.
    explicit HttpReplyReader(bool bodyExpected = true);

    // Reads the next bytes of the connection.
    void feed(QByteArrayView bytes);
    // The connection closed: this ends a body that runs until the close; any other reply that is
    // not complete fails.
    void endOfInput();

    State state() const { return m_state; }
    // Whether the final reply's status line and headers were read (the reply may fail later).
    bool hasHead() const { return m_hasHead; }
    int statusCode() const { return m_status; }
    const RawHeaders &headers() const { return m_headers; }
    // The body's bytes read since the last call, unframed.
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }
    // Why the reply failed; empty unless it did.
    QString failure() const { return m_failure; }
    // Whether the connection may carry another request: the reply is complete, framed by a
    // length or chunks, no byte follows it, and neither side asked to close.
    bool leavesConnectionReusable() const;

private:
    enum class Step { StatusLine, HeaderLines, LengthBody, BodyUntilClose, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };

    // Reads what the next step needs from the pending bytes from read on, moving read past it.
    void step(qsizetype &read);
    // The next line from read on, without its line ending; false until it is whole.
    bool takeLine(qsizetype &read, QByteArrayView &line);
    void readStatusLine(QByteArrayView line);
    void readHeaderLine(QByteArrayView line);
    void endHead();
    void frameBody();
    void readChunkSize(QByteArrayView line);
    void readBodyBytes(qsizetype &read);
    void complete();
    void fail(const QString &reason);

    bool m_bodyExpected;
    State m_state = State::ReadingHead;
    Step m_step = Step::StatusLine;
    QByteArray m_pending;     // received, not yet read
    qsizetype m_headBytes = 0; // of the head, or of the trailers, read so far
    bool m_hasHead = false;
    bool m_http10 = false;
    int m_status = 0;
    RawHeaders m_headers;
    qint64 m_remaining = 0;   // of the length, or of the current chunk
    QByteArray m_body;
    bool m_trailingBytes = false;
    bool m_closesConnection = false; // framed by the close, or framed twice
    QString m_failure;
};
