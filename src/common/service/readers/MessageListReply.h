#pragma once

#include "common/service/StatusEnvelope.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One message of the police-online lists: its customer number, its text (the question or the
// answer) and the time of that text.
struct MessageItem
{
    QString guestid;
    QString text;
    QString time;
};

// The reply of a message list ("asklist" or "replylist"): "status" by the non-zero rule, "c" a
// list of messages read by the list's own text and time keys.
struct MessageListReply
{
    // Data when "status" is present and non-zero, otherwise NoData.
    StatusEnvelope::Judgement judgement = StatusEnvelope::Judgement::NoData;
    bool hasData() const { return judgement == StatusEnvelope::Judgement::Data; }
    // Every entry in its place, so row i always opens message i; a value that cannot be read is
    // empty (noted in problems).
    QList<MessageItem> messages;
    QStringList problems;

    // The unanswered questions: "ask" and "asktime".
    static MessageListReply readQuestions(const QByteArray &body);
    // The answers: "reply" and "replytime".
    static MessageListReply readAnswers(const QByteArray &body);

private:
    static MessageListReply read(const QByteArray &body, const char *textKey, const char *timeKey);
};
