#pragma once

#include <QByteArray>

// The reply to a question sent to the police: "status" alone. Only the text "1" accepts the
// question; anything else, the number 1 included, refuses it.
struct AskReply
{
    bool accepted = false;

    static AskReply read(const QByteArray &body);
};
