/*
 * Keeps an in-memory question box per phone number. askQuestion stores posted questions, askList
 * and replyList show a phone's unanswered and answered ones, and answerNow answers all of a
 * phone's questions at once. Every endpoint works under one mutex, because the server calls answer
 * from several threads. Questions are answered lazily: each list request first runs answerDue,
 * which stamps a reply time on questions older than the delay, so no timer is needed. Every
 * answered question gets the same fixed reply text.
 */
#include "PoliceOnlineRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The one reply text given to every answered question, whatever was asked.
const QString kAnswer = QStringLiteral("您好，您反映的问题已收到，我们将依法处理。如有疑问请拨打122咨询。");

QString timeText(const QDateTime &time)
{
    // Times go out to the minute with no seconds or zone.
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

StandinReply listReply(const QJsonArray &list)
{
    // An empty list answers {"status":0} rather than status 1 with an empty "c". This holds for an
    // unknown phone and for one whose questions are all in the other list.
    if (list.isEmpty())
        return StandinReply::json(R"({"status":0})");
    return StandinReply::json(
        QJsonDocument(QJsonObject {{QStringLiteral("status"), 1}, {QStringLiteral("c"), list}}).toJson(QJsonDocument::Compact));
}

}

PoliceOnlineRoutes::PoliceOnlineRoutes()
{
    bool ok = false;
    // Only a whole number of zero or more replaces the default delay of 30. An unset, negative or
    // non-numeric value keeps the default. Zero answers a question at the first list request after
    // it is posted.
    const qint64 seconds = qEnvironmentVariable("TAVRIN_STANDIN_ANSWER_SECONDS").toLongLong(&ok);
    if (ok && seconds >= 0)
        m_answerDelaySeconds = seconds;
    // A number with a message of each kind to look at before posting anything.
    const QDateTime now = QDateTime::currentDateTime();
    // The newer seeded question, asked an hour ago, is answered by the first list request under
    // the default 30-second delay. The older one was answered a day ago. Their guest ids are 1 and
    // 2, so posted questions start at 3.
    m_questions[QStringLiteral("13800000000")] = {
        {QStringLiteral("请问驾驶证到期后在哪里换证，需要带什么材料？"), now.addSecs(-3600), m_nextGuestId++, {}},
        {QStringLiteral("驾驶证到期怎么换？需要体检吗？"), now.addDays(-2), m_nextGuestId++, now.addDays(-1)},
    };
}

void PoliceOnlineRoutes::setAnswerDelaySeconds(qint64 seconds)
{
    // Under the lock because answerDue reads the delay on the server's threads.
    QMutexLocker lock(&m_mutex);
    m_answerDelaySeconds = seconds;
}

std::optional<StandinReply> PoliceOnlineRoutes::answer(const StandinRequest &request)
{
    // The path is cut from the target at '?', so query parameters never affect the match.
    const QByteArray path = request.target.left(request.target.indexOf('?') < 0 ? request.target.size()
                                                                                 : request.target.indexOf('?'));
    // The list and answer endpoints take the phone from the query. askQuestion reads its own phone
    // from the form body instead.
    const QString phone = request.queryValue("phone").trimmed();
    if (path == "/phone/vemo/ask")
        return askQuestion(request);
    if (path == "/phone/vemo/asklist")
        return askList(phone);
    if (path == "/phone/vemo/replylist")
        return replyList(phone);
    if (path == "/standin/answer")
        return answerNow(phone);
    return std::nullopt;
}

StandinReply PoliceOnlineRoutes::askQuestion(const StandinRequest &request)
{
    const QString phone = request.formValue("phone").trimmed();
    const QString ask = request.formValue("ask");
    // A rejected post answers the status as the string "0", and a stored one answers "1".
    if (request.method != "POST" || phone.isEmpty() || ask.isEmpty())
        return StandinReply::json(R"({"status":"0"})");
    QMutexLocker lock(&m_mutex);
    // Prepending keeps each phone's list newest first. The guest id is taken under the lock, so
    // ids stay unique across threads.
    m_questions[phone].prepend({ask, QDateTime::currentDateTime(), m_nextGuestId++, {}});
    return StandinReply::json(R"({"status":"1"})");
}

void PoliceOnlineRoutes::answerDue(QList<Question> &questions, const QDateTime &now) const
{
    for (Question &question : questions) {
        // A question moves to the answered list on the first list request at or after asked +
        // delay. For example, asked at 10:00:00 with a delay of 30, it shows in replylist from
        // 10:00:30 on.
        if (!question.replied && question.asked.secsTo(now) >= m_answerDelaySeconds)
            question.replied = now;
    }
}

StandinReply PoliceOnlineRoutes::askList(const QString &phone)
{
    QJsonArray list;
    QMutexLocker lock(&m_mutex);
    // operator[] creates an empty list for an unknown phone, which then yields status 0.
    QList<Question> &questions = m_questions[phone];
    // Answering due questions before filtering is what moves a question from this list to
    // replylist.
    answerDue(questions, QDateTime::currentDateTime());
    for (const Question &question : std::as_const(questions)) {
        if (question.replied)
            continue;
        list.append(QJsonObject {{QStringLiteral("ask"), question.ask},
                                 {QStringLiteral("asktime"), timeText(question.asked)},
                                 {QStringLiteral("guestid"), QString::number(question.guestid)}});
    }
    return listReply(list);
}

StandinReply PoliceOnlineRoutes::replyList(const QString &phone)
{
    QJsonArray list;
    QMutexLocker lock(&m_mutex);
    QList<Question> &questions = m_questions[phone];
    answerDue(questions, QDateTime::currentDateTime());
    for (const Question &question : std::as_const(questions)) {
        if (!question.replied)
            continue;
        list.append(QJsonObject {{QStringLiteral("ask"), question.ask},
                                 {QStringLiteral("reply"), kAnswer},
                                 {QStringLiteral("replytime"), timeText(*question.replied)},
                                 {QStringLiteral("guestid"), QString::number(question.guestid)}});
    }
    return listReply(list);
}

StandinReply PoliceOnlineRoutes::answerNow(const QString &phone)
{
    QMutexLocker lock(&m_mutex);
    int answered = 0;
    const QDateTime now = QDateTime::currentDateTime();
    // Ignores the delay. A phone with nothing waiting, or an unknown phone, answers
    // {"answered":0}.
    for (Question &question : m_questions[phone]) {
        if (!question.replied) {
            question.replied = now;
            ++answered;
        }
    }
    return StandinReply::json(QJsonDocument(QJsonObject {{QStringLiteral("answered"), answered}}).toJson(QJsonDocument::Compact));
}
