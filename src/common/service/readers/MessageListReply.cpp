/*
 * Reads the police-online question and answer lists, which share one shape and differ only in the
 * text and time keys handed to a common reader.
 */
#include "common/service/readers/MessageListReply.h"

#include "common/service/ReplyReading.h"

MessageListReply MessageListReply::readQuestions(const QByteArray &body)
{
    return read(body, "ask", "asktime");
}

MessageListReply MessageListReply::readAnswers(const QByteArray &body)
{
    return read(body, "reply", "replytime");
}

// Both lists are judged by the non-zero rule, and textKey and timeKey pick the fields that fill
// each item's text and time.
MessageListReply MessageListReply::read(const QByteArray &body, const char *textKey, const char *timeKey)
{
    MessageListReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.entriesInPlace(QStringLiteral("c"))) {
        // A non-object entry still takes a row as an empty item, so positions match the reply's
        // list.
        if (!entry.isObject) {
            reply.messages.append(MessageItem());
            continue;
        }
        reply.messages.append(MessageItem{fields.text(entry, "guestid").value_or(QString()),
                               fields.text(entry, textKey).value_or(QString()),
                               fields.text(entry, timeKey).value_or(QString())});
    }
    return reply;
}
