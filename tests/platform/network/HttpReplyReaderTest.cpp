// The reply reader sees the bytes of a connection in whatever pieces the socket hands over. Each
// reply below is read whole, one byte at a time and cut in two at every point: the pieces must not
// change what is read, and a reply whose framing cannot be read must fail rather than pass for a
// shorter body.
#include "platform/network/ReplyLimits.h"
#include "platform/network/private/HttpReplyReader.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using State = HttpReplyReader::State;

// What a reader made of a reply.
struct ReadReply
{
    State state = State::ReadingHead;
    bool hasHead = false;
    int status = 0;
    RawHeaders headers;
    // Every piece taken while the reply stood; once it failed, what is still there to take.
    QByteArray body;
    QString failure;
    bool reusable = false;

    // The defaulted comparison covers every field, the failure text and reusability included, so
    // the cutting check below reports a difference in any of them.
    bool operator==(const ReadReply &) const = default;
};

// Gives gtest a readable form of a read for the messages of EXPECT_EQ and ADD_FAILURE. The names
// are indexed by the state's integer value, so they hold only while the enum keeps these four
// states, in this order, from zero.
std::ostream &operator<<(std::ostream &out, const ReadReply &reply)
{
    static const char *const states[] = {"ReadingHead", "ReadingBody", "Complete", "Failed"};
    out << states[int(reply.state)] << (reply.hasHead ? " head " : " no head ") << reply.status << " [";
    for (const auto &[name, value] : reply.headers)
        out << name.toStdString() << ": " << value.toStdString() << "; ";
    return out << "] body \"" << reply.body.toStdString() << "\" failure \"" << reply.failure.toStdString()
               << "\"" << (reply.reusable ? " reusable" : " not reusable");
}

// Fields with defaults can be left out of the designated initializers below. A case without
// headers leaves them unchecked.
struct ReplyCase
{
    const char *name;
    QByteArray wire;
    State state;
    int status;
    // For a failed case this is what the reader still offers after failing, so an empty
    // expectation says a failed reader hands over nothing.
    QByteArray body = {};
    bool reusable = false;
    bool closed = false; // the connection closes after the bytes
    // False for the reply to HEAD, where a length announces no body.
    bool bodyExpected = true;
    std::optional<RawHeaders> headers = {};
    bool headRead = true; // false when the reply fails before its final head is read
};

// Takes the body after every piece, the way a transfer would, and stops taking once the reader has
// failed. Input ends only when the case says the connection closed, so an open case shows the
// state the reader is left in mid-stream.
ReadReply read(const ReplyCase &reply, const QList<QByteArrayView> &pieces)
{
    HttpReplyReader reader(reply.bodyExpected);
    ReadReply read;
    const auto take = [&] {
        if (reader.state() != State::Failed)
            read.body += reader.takeBody();
    };
    for (const QByteArrayView piece : pieces) {
        reader.feed(piece);
        take();
    }
    // Without this, a body read until the close stays in ReadingBody, as the "still open" case
    // expects.
    if (reply.closed)
        reader.endOfInput();
    // The close can release body bytes, or fail the reply, so the body is taken once more after
    // it.
    take();
    // Replaces whatever was gathered before the failure, so the comparison sees only what a failed
    // reader still offers.
    if (reader.state() == State::Failed)
        read.body = reader.takeBody();
    read.state = reader.state();
    read.hasHead = reader.hasHead();
    read.status = reader.statusCode();
    read.headers = reader.headers();
    read.failure = reader.failure();
    // Read after all input, after the close when there is one, so a reply read until the close is
    // never reusable.
    read.reusable = reader.leavesConnectionReusable();
    return read;
}

// The ways of cutting the bytes, named: whole, one byte at a time, and (for short replies) in two at
// every point.
QList<std::pair<std::string, QList<QByteArrayView>>> cuttings(QByteArrayView wire)
{
    // The whole cutting must stay first: the test reads it as the reference each other cutting is
    // compared with.
    QList<std::pair<std::string, QList<QByteArrayView>>> cuts{{"whole", {wire}}};
    QList<QByteArrayView> bytes;
    for (qsizetype at = 0; at < wire.size(); ++at)
        bytes.append(wire.sliced(at, 1));
    cuts.append({"a byte at a time", bytes});
    // Cutting in two at every point makes one read per byte, each of the whole length. Longer
    // wires, such as the heads at the size limit, get only the whole read and the byte-at-a-time
    // read.
    if (wire.size() <= 4096) {
        // Starting at one and stopping before the end keeps both halves non-empty: a 10-byte wire
        // gives 9 cuts.
        for (qsizetype at = 1; at < wire.size(); ++at)
            cuts.append({"cut at " + std::to_string(at), {wire.first(at), wire.sliced(at)}});
    }
    return cuts;
}

// A head of exactly that many bytes, its blank line included, made of filler fields.
QByteArray headOf(qsizetype size)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n";
    // Each filler line is 102 bytes (9 + 4 + 2 + 85 + 2). The loop stops with between 199 and 300
    // bytes left when it started with more than 300. For example, with size 500 two fillers bring
    // the head to 240 and leave 260.
    for (int field = 0; size - head.size() > 300; ++field)
        head += "X-Filler-" + QByteArray::number(field).rightJustified(4, '0') + ": " + QByteArray(85, 'f') + "\r\n";
    // The last line is 8 + (rest − 10) + 4 = rest + 2 bytes, which lands exactly on size. With
    // size 500, rest is 258 and the line is 260 bytes. A size below 48 would give the value a
    // negative length.
    const qsizetype rest = size - head.size() - 2;
    head += "X-Last: " + QByteArray(rest - 10, 'l') + "\r\n\r\n";
    return head;
}

const QByteArray ok = "HTTP/1.1 200 OK\r\n";
const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
// Only the chunked coding: the trailer in the chunked case must not show up among these.
const RawHeaders chunkedHeaders{{"Transfer-Encoding", "chunked"}};

// Cases that fail after the head keep its status and hasHead, with headRead left true. Cases that
// fail in the head set headRead false, and some of them still report the status from their start
// line.
const ReplyCase replyCases[] = {
    {.name = "a body of its length",
     .wire = ok + "Content-Length: 5\r\nContent-Type: text/plain\r\n\r\nhello",
     .state = State::Complete, .status = 200, .body = "hello", .reusable = true,
     .headers = RawHeaders{{"Content-Length", "5"}, {"Content-Type", "text/plain"}}},
    {.name = "chunks with extensions and trailers, the trailers not among the headers",
     .wire = chunked + "5;name=value\r\nhello\r\n1A ; x=\"y\"\r\n abcdefghijklmnopqrstuvwxy\r\n0\r\nExpires: never\r\n\r\n",
     .state = State::Complete, .status = 200, .body = "hello abcdefghijklmnopqrstuvwxy", .reusable = true,
     .headers = chunkedHeaders},
    {.name = "a junk chunk size is no last chunk",
     .wire = chunked + "zz\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "a junk chunk size after a good chunk",
     .wire = chunked + "5\r\nhello\r\nzz\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "a chunk size with junk after its digits",
     .wire = chunked + "5z\r\nhello\r\n0\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "a chunk longer than its size",
     .wire = chunked + "5\r\nhello world\r\n0\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "a negative chunk size",
     .wire = chunked + "-5\r\nhello\r\n0\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "a chunk size past 64 bits",
     .wire = chunked + "fffffffffffffffb\r\nhello\r\n0\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "chunks without the final blank line, then the close",
     .wire = chunked + "5\r\nhello\r\n0\r\n", .state = State::Failed, .status = 200, .closed = true},
    {.name = "chunks beside a length: read by the chunks, the connection not kept",
     .wire = ok + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
     .state = State::Complete, .status = 200, .body = "hello"},
    {.name = "a body until the close, still open",
     .wire = ok + "\r\nhello", .state = State::ReadingBody, .status = 200, .body = "hello"},
    {.name = "a body until the close, closed",
     .wire = ok + "\r\nhello", .state = State::Complete, .status = 200, .body = "hello", .closed = true},
    {.name = "a body cut short of its length by the close",
     .wire = ok + "Content-Length: 10\r\n\r\nhello", .state = State::Failed, .status = 200, .closed = true},
    {.name = "a length past 64 bits is not an empty body",
     .wire = ok + "Content-Length: 99999999999999999999\r\n\r\nhello", .state = State::Failed, .status = 200},
    {.name = "conflicting lengths",
     .wire = ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", .state = State::Failed, .status = 200},
    {.name = "a length given twice alike",
     .wire = ok + "Content-Length: 5\r\nContent-Length: 5, 5\r\n\r\nhello",
     .state = State::Complete, .status = 200, .body = "hello", .reusable = true},
    {.name = "a transfer coding other than chunks",
     .wire = ok + "Transfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", .state = State::Failed, .status = 200},
    {.name = "an interim reply, then the reply with its own headers",
     .wire = "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok",
     .state = State::Complete, .status = 200, .body = "ok", .reusable = true,
     .headers = RawHeaders{{"Content-Length", "2"}}},
    {.name = "a switch of protocol",
     .wire = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
     .state = State::Failed, .status = 101, .headRead = false},
    {.name = "no content, whatever its length says",
     .wire = "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", .state = State::Complete, .status = 204,
     .reusable = true},
    {.name = "not modified, whatever its length says",
     .wire = "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\n", .state = State::Complete, .status = 304,
     .reusable = true},
    {.name = "the reply to HEAD, whatever its length says",
     .wire = ok + "Content-Length: 5\r\n\r\n", .state = State::Complete, .status = 200, .reusable = true,
     .bodyExpected = false},
    {.name = "a status line that is not HTTP",
     .wire = "RTSP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", .state = State::Failed, .status = 0, .headRead = false},
    {.name = "a head of the largest size accepted",
     .wire = headOf(ReplyLimits::MaximumHeadBytes), .state = State::Complete, .status = 200, .reusable = true},
    {.name = "a head past the largest size",
     .wire = headOf(ReplyLimits::MaximumHeadBytes + 1), .state = State::Failed, .status = 200, .headRead = false},
    {.name = "a header line that never ends",
     .wire = ok + "X-Long: " + QByteArray(ReplyLimits::MaximumHeadBytes, 'a'), .state = State::Failed,
     .status = 200, .headRead = false},
    {.name = "a field folded over lines",
     .wire = ok + "X-Folded: one\r\n two\r\n\tthree\r\nContent-Length: 0\r\n\r\n",
     .state = State::Complete, .status = 200, .reusable = true,
     .headers = RawHeaders{{"X-Folded", "one two three"}, {"Content-Length", "0"}}},
    {.name = "HTTP/1.0 closes by default",
     .wire = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", .state = State::Complete, .status = 200, .body = "ok"},
    {.name = "HTTP/1.0 kept alive",
     .wire = "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok",
     .state = State::Complete, .status = 200, .body = "ok", .reusable = true},
    {.name = "HTTP/1.1 asked to close",
     .wire = ok + "Connection: close\r\nContent-Length: 2\r\n\r\nok", .state = State::Complete, .status = 200,
     .body = "ok"},
    {.name = "bytes after the reply",
     .wire = ok + "Content-Length: 2\r\n\r\nokX", .state = State::Complete, .status = 200, .body = "ok"},
};

// Each case is first read whole and checked against its expectations. Then every cutting must read
// exactly as the whole read did.
TEST(HttpReplyReaderTest, EachReplyReadsTheSameInEveryCutting)
{
    for (const ReplyCase &reply : replyCases) {
        SCOPED_TRACE(reply.name);
        const auto cuts = cuttings(reply.wire);
        const ReadReply whole = read(reply, cuts.first().second);
        EXPECT_EQ(whole.state, reply.state) << whole;
        EXPECT_EQ(whole.status, reply.status) << whole;
        EXPECT_EQ(whole.body, reply.body) << whole;
        EXPECT_EQ(whole.reusable, reply.reusable) << whole;
        // The failure text is empty exactly when the reader has not failed, an unfinished
        // ReadingBody read included.
        EXPECT_EQ(whole.failure.isEmpty(), reply.state != State::Failed) << whole;
        EXPECT_EQ(whole.hasHead, reply.headRead) << whole;
        // Only some cases give headers. The others check framing and leave the headers to whatever
        // the reader made of them.
        if (reply.headers) {
            EXPECT_EQ(whole.headers, *reply.headers) << whole;
        }
        // The first cutting that reads otherwise is enough to show the fault.
        for (const auto &[cut, pieces] : cuts) {
            const ReadReply cutRead = read(reply, pieces);
            if (cutRead != whole) {
                ADD_FAILURE() << cut << " reads " << cutRead << "\nwhole reads " << whole;
                // Stops at the first difference, so a broken case gives one message and not one
                // per cut point.
                break;
            }
        }
    }
}

} // namespace
