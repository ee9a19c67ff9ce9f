/*
 * Parses one HTTP/1.x reply incrementally from bytes fed as they arrive. feed appends to a pending
 * buffer and calls step until a step consumes nothing. step goes through the status line and
 * headers, then through the body framing chosen by frameBody: fixed length, chunks with trailers,
 * or until close. m_state tracks head, body, complete or failed. The head, trailers and framing
 * lines are bounded by ReplyLimits, and fail clears the body and stops reading.
 * leavesConnectionReusable then tells whether the socket may be kept.
 */
#include "platform/network/private/HttpReplyReader.h"

#include "platform/network/ReplyLimits.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

bool isTokenCharacter(char c)
{
    static constexpr QByteArrayView others = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || others.contains(c);
}

bool isToken(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The comma-separated elements of every field of that name, trimmed, empty ones left out.
QList<QByteArray> listOf(const RawHeaders &headers, QByteArrayView name)
{
    QList<QByteArray> elements;
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // "Connection: Keep-Alive, Upgrade" and two separate fields both give "keep-alive" and
        // "upgrade", lower-cased for comparison.
        for (const QByteArray &element : value.split(',')) {
            if (const QByteArray trimmed = element.trimmed(); !trimmed.isEmpty())
                elements.append(trimmed.toLower());
        }
    }
    return elements;
}

bool hasField(const RawHeaders &headers, QByteArrayView name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [name](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// A decimal length of at most 18 digits (no overflow), or -1.
qint64 lengthOf(QByteArrayView text)
{
    // Eighteen digits stay below the qint64 maximum, so toLongLong cannot overflow; "+5", "-1" and
    // "" give -1.
    if (text.isEmpty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), isDigit))
        return -1;
    return text.toLongLong();
}

} // namespace

HttpReplyReader::HttpReplyReader(bool bodyExpected)
    : m_bodyExpected(bodyExpected)
{
}

void HttpReplyReader::feed(QByteArrayView bytes)
{
    if (bytes.isEmpty() || m_state == State::Failed)
        return;
    // Any byte after completion marks trailing data, which keeps the connection out of the pool.
    if (m_state == State::Complete) {
        m_trailingBytes = true;
        return;
    }
    m_pending.append(bytes);
    qsizetype read = 0;
    // Ends when a step consumes nothing, as with a partial line, or once the reply completes or
    // fails.
    while (read < m_pending.size() && (m_state == State::ReadingHead || m_state == State::ReadingBody)) {
        const qsizetype before = read;
        step(read);
        if (read == before)
            break; // waits for more bytes
    }
    if (m_state == State::Complete && read < m_pending.size())
        m_trailingBytes = true;
    // Consumed bytes are removed once per feed, since each step slices m_pending from the read
    // offset.
    m_pending.remove(0, read);
}

void HttpReplyReader::step(qsizetype &read)
{
    QByteArrayView line;
    switch (m_step) {
    case Step::StatusLine:
    case Step::HeaderLines:
    case Step::Trailers:
        if (!takeLine(read, line))
            return;
        // Two bytes are counted for the line ending even for a bare LF: 1000 lines of 64 bytes add
        // up to 66000, past 65536, and fail.
        m_headBytes += line.size() + 2;
        if (m_headBytes > ReplyLimits::MaximumHeadBytes)
            fail(QStringLiteral("The reply's head is larger than the client accepts"));
        else if (m_step == Step::StatusLine)
            readStatusLine(line);
        else if (m_step == Step::HeaderLines)
            readHeaderLine(line);
        else if (line.isEmpty())
            complete(); // the trailers are not used
        return;
    case Step::ChunkSize:
        if (takeLine(read, line))
            readChunkSize(line);
        return;
    case Step::ChunkEnd:
        if (!takeLine(read, line))
            return;
        if (line.isEmpty())
            m_step = Step::ChunkSize;
        else
            fail(QStringLiteral("The reply's chunk runs past its size"));
        return;
    case Step::LengthBody:
    case Step::ChunkData:
    case Step::BodyUntilClose:
        readBodyBytes(read);
        return;
    case Step::Done:
        return;
    }
}

bool HttpReplyReader::takeLine(qsizetype &read, QByteArrayView &line)
{
    const QByteArrayView rest = QByteArrayView(m_pending).sliced(read);
    const qsizetype end = rest.indexOf('\n');
    // Fails when no line end comes within the limit or the line found is longer; a shorter partial
    // line just waits, and false stops the caller either way.
    if ((end < 0 && rest.size() > ReplyLimits::MaximumHeadBytes) || end > ReplyLimits::MaximumHeadBytes)
        fail(QStringLiteral("The reply has a line longer than the client accepts"));
    if (end < 0 || end > ReplyLimits::MaximumHeadBytes)
        return false;
    line = rest.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    read += end + 1;
    return true;
}

void HttpReplyReader::readStatusLine(QByteArrayView line)
{
    if (line.isEmpty())
        return; // a stray line ending before the reply
    // "HTTP/1.x 200" and an optional reason.
    const bool wellFormed = line.size() >= 12 && line.startsWith("HTTP/1.") && isDigit(line[7]) && line[8] == ' '
        && isDigit(line[9]) && isDigit(line[10]) && isDigit(line[11]) && (line.size() == 12 || line[12] == ' ');
    if (!wellFormed) {
        fail(QStringLiteral("The reply does not begin with an HTTP status line"));
        return;
    }
    m_http10 = line[7] == '0';
    // "HTTP/1.1 404 Not Found" gives 404 from the three digits at 9.
    m_status = line.sliced(9, 3).toInt();
    m_step = Step::HeaderLines;
}

void HttpReplyReader::readHeaderLine(QByteArrayView line)
{
    if (line.isEmpty()) {
        endHead();
        return;
    }
    if (line.front() == ' ' || line.front() == '\t') {
        // A field folded onto the next line continues the previous one.
        if (m_headers.isEmpty())
            fail(QStringLiteral("The reply's head is malformed"));
        else
            m_headers.last().second += ' ' + line.trimmed().toByteArray();
        return;
    }
    const qsizetype colon = line.indexOf(':');
    // An empty or non-token name fails, such as one with a space before the colon.
    if (colon < 0 || !isToken(line.first(colon))) {
        fail(QStringLiteral("The reply's head is malformed"));
        return;
    }
    m_headers.append({line.first(colon).toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
}

void HttpReplyReader::endHead()
{
    if (m_status == 101) {
        fail(QStringLiteral("The reply switches to another protocol"));
        return;
    }
    if (m_status >= 100 && m_status < 200) {
        // An interim reply; the final one follows.
        m_headers.clear();
        m_step = Step::StatusLine;
        return;
    }
    m_hasHead = true;
    m_state = State::ReadingBody;
    frameBody();
}

void HttpReplyReader::frameBody()
{
    // No body when none is expected or the status forbids one; the reply completes at its head.
    if (!m_bodyExpected || m_status == 204 || m_status == 304) {
        complete();
        return;
    }
    const QList<QByteArray> lengths = listOf(m_headers, "Content-Length");
    if (hasField(m_headers, "Transfer-Encoding")) {
        // Only a single "chunked" coding is read; "gzip, chunked" fails.
        if (listOf(m_headers, "Transfer-Encoding") != QList<QByteArray>{"chunked"}) {
            fail(QStringLiteral("The reply uses a transfer coding the client does not read"));
            return;
        }
        // Chunks frame the body; a length beside them is not to be trusted for what follows.
        m_closesConnection = !lengths.isEmpty();
        m_step = Step::ChunkSize;
        return;
    }
    if (lengths.isEmpty()) {
        m_closesConnection = true;
        m_step = Step::BodyUntilClose;
        return;
    }
    const qint64 length = lengthOf(lengths.first());
    // Repeated lengths must match as text: "10, 10" passes, "10, 12" or "10, 010" fails.
    if (length < 0 || std::any_of(lengths.begin(), lengths.end(), [&](const QByteArray &other) { return other != lengths.first(); })) {
        fail(QStringLiteral("The reply's length is malformed"));
        return;
    }
    m_remaining = length;
    m_step = Step::LengthBody;
    // A zero length completes here, since feed steps only while bytes remain.
    if (length == 0)
        complete();
}

void HttpReplyReader::readChunkSize(QByteArrayView line)
{
    // Hexadecimal digits, then optional blanks and extensions after a semicolon, which say nothing
    // to this client.
    qsizetype digits = 0;
    qint64 size = 0;
    while (digits < line.size() && hexValue(line[digits]) >= 0) {
        // Counted before it is added: a sixteenth digit would overflow the size.
        if (++digits > 15)
            break;
        size = size * 16 + hexValue(line[digits - 1]);
    }
    QByteArrayView rest = line.sliced(digits);
    while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest = rest.sliced(1);
    // "1A;name=x" gives 26; "1A x" or a sixteenth digit fails.
    if (digits == 0 || digits > 15 || (!rest.isEmpty() && rest.front() != ';')) {
        fail(QStringLiteral("The reply's chunk size is malformed"));
        return;
    }
    if (size == 0) {
        // Trailers get a fresh budget, counted apart from the head.
        m_headBytes = 0;
        m_step = Step::Trailers;
        return;
    }
    m_remaining = size;
    m_step = Step::ChunkData;
}

void HttpReplyReader::readBodyBytes(qsizetype &read)
{
    qsizetype count = m_pending.size() - read;
    // Fixed-length and chunk bodies take only what remains, leaving later bytes for the next step.
    if (m_step != Step::BodyUntilClose)
        count = qsizetype(std::min<qint64>(count, m_remaining));
    m_body.append(QByteArrayView(m_pending).sliced(read, count));
    read += count;
    if (m_step == Step::BodyUntilClose)
        return;
    m_remaining -= count;
    if (m_remaining > 0)
        return;
    if (m_step == Step::LengthBody)
        complete();
    else
        m_step = Step::ChunkEnd;
}

void HttpReplyReader::endOfInput()
{
    // A close ends an until-close body; anywhere else it cuts the reply short.
    if (m_state == State::ReadingBody && m_step == Step::BodyUntilClose)
        complete();
    else if (m_state == State::ReadingHead || m_state == State::ReadingBody)
        fail(QCoreApplication::translate("QHttp", "Connection closed"));
    m_closesConnection = true;
}

bool HttpReplyReader::leavesConnectionReusable() const
{
    // Reusable only after a complete reply with nothing trailing, no close forced by framing or
    // input, and no "Connection: close"; HTTP/1.0 also needs keep-alive.
    if (m_state != State::Complete || m_trailingBytes || m_closesConnection)
        return false;
    const QList<QByteArray> options = listOf(m_headers, "Connection");
    if (options.contains("close"))
        return false;
    return !m_http10 || options.contains("keep-alive");
}

void HttpReplyReader::complete()
{
    m_state = State::Complete;
    m_step = Step::Done;
}

void HttpReplyReader::fail(const QString &reason)
{
    m_state = State::Failed;
    m_step = Step::Done;
    m_failure = reason;
    // A failed reply hands out no partial body.
    m_body.clear();
}
