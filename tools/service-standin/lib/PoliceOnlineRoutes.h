#pragma once

#include "StandinService.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <optional>

// Police online: the questions posted per phone number ("/phone/vemo/ask"), listed unanswered
// ("asklist") until the service answers them, then answered ("replylist"). A question is answered
// once it is answerDelaySeconds old, or at once by "/standin/answer?phone=" (all of that number's).
class PoliceOnlineRoutes
{
public:
    // TAVRIN_STANDIN_ANSWER_SECONDS, 30 without it.
    PoliceOnlineRoutes();

    // The reply to a police-online request; nothing for any other path.
    std::optional<StandinReply> answer(const StandinRequest &request);

    void setAnswerDelaySeconds(qint64 seconds);

private:
    struct Question
    {
        QString ask;
        QDateTime asked;
        int guestid = 0;
        std::optional<QDateTime> replied;
    };

    StandinReply askQuestion(const StandinRequest &request);
    StandinReply askList(const QString &phone);
    StandinReply replyList(const QString &phone);
    StandinReply answerNow(const QString &phone);
    // Answers the questions that have waited long enough; under the lock.
    void answerDue(QList<Question> &questions, const QDateTime &now) const;

    QMutex m_mutex;
    QHash<QString, QList<Question>> m_questions; // by phone number, newest first
    int m_nextGuestId = 1;
    qint64 m_answerDelaySeconds = 30;
};
