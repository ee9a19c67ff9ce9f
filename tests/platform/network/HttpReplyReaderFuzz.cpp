// Any bytes a connection may carry as a reply, in pieces, then the close: the reader ends complete
// or failed, hands over no more than it was given and nothing once it failed, and reads the same
// whatever the pieces.
#include "platform/network/private/HttpReplyReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

struct Read
{
    HttpReplyReader::State state;
    bool hasHead;
    int status;
    RawHeaders headers;
    QByteArray body;
    bool reusableBeforeClose;
};

void check(bool holds)
{
    if (!holds)
        abort();
}

// Takes the body offered so far; a failed reader offers none.
void take(HttpReplyReader &reader, QByteArray &body)
{
    const QByteArray piece = reader.takeBody();
    check(reader.state() != HttpReplyReader::State::Failed || piece.isEmpty());
    body += piece;
}

Read readIn(QByteArrayView reply, bool bodyExpected, qsizetype pieceSize)
{
    HttpReplyReader reader(bodyExpected);
    QByteArray body;
    for (qsizetype at = 0; at < reply.size(); at += pieceSize) {
        reader.feed(reply.sliced(at, std::min(pieceSize, reply.size() - at)));
        take(reader, body);
        check(reader.failure().isEmpty() == (reader.state() != HttpReplyReader::State::Failed));
    }
    const bool reusable = reader.leavesConnectionReusable();
    check(!reusable || reader.state() == HttpReplyReader::State::Complete);
    reader.endOfInput();
    take(reader, body);
    const HttpReplyReader::State state = reader.state();
    check(state == HttpReplyReader::State::Complete || state == HttpReplyReader::State::Failed);
    check(state != HttpReplyReader::State::Complete || reader.hasHead());
    check(reader.failure().isEmpty() == (state == HttpReplyReader::State::Complete));
    check(!reader.leavesConnectionReusable());
    check(body.size() <= reply.size());
    if (state == HttpReplyReader::State::Failed)
        body.clear(); // what was handed over before the failure is thrown away by the transfer
    return {state, reader.hasHead(), reader.statusCode(), reader.headers(), body, reusable};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte: whether a body is expected (not for HEAD), and the size of the pieces.
    const bool bodyExpected = (data[0] & 0x80) == 0;
    const qsizetype pieceSize = 1 + (data[0] & 0x7f);
    const QByteArrayView reply(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const Read inPieces = readIn(reply, bodyExpected, pieceSize);
    const Read whole = readIn(reply, bodyExpected, std::max<qsizetype>(reply.size(), 1));
    check(inPieces.state == whole.state && inPieces.hasHead == whole.hasHead && inPieces.status == whole.status
          && inPieces.headers == whole.headers && inPieces.body == whole.body
          && inPieces.reusableBeforeClose == whole.reusableBeforeClose);
    return 0;
}
