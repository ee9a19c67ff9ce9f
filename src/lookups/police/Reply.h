#pragma once

#include <QString>

// The message a list row opens: made anew for each tap and handed to the detail screen. From the
// unanswered list, reply is the question and replytime the time it was asked.
struct Reply
{
    QString guestid;
    QString reply;
    QString replytime;
};
