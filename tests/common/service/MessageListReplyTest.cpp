/*
 * Checks the message list reader in its two forms, questions and answers, over one table of
 * bodies. Each reply is flattened into rows of guest id, text and time. The rows are compared with
 * the expected rows, along with the data flag and whether any problem was noted.
 */
#include "common/service/readers/MessageListReply.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One message reduced to the three fields the test compares; the defaulted == compares all three.
struct Row
{
    QString guestid, text, time;
    bool operator==(const Row &) const = default;
};

QList<Row> rows(const MessageListReply &reply)
{
    QList<Row> result;
    for (const MessageItem &item : reply.messages)
        result.append({item.guestid, item.text, item.time});
    return result;
}

TEST(MessageListReplyTest, ReadsEachListByItsOwnKeysAndKeepsEveryEntryInPlace)
{
    struct Case
    {
        const char *what;
        QByteArray body;
        bool answers;
        bool hasData;
        QList<Row> messages;
        bool noted;
    };
    // Questions take "ask" and "asktime", answers take "reply" and "replytime", and a numeric
    // guest id 8 becomes "8". An entry that is null, a bare text, or has wrong-typed keys still
    // gives a row of empty fields, keeping every row in place, while a numeric time 5 becomes "5".
    // A missing or non-list "c" gives data with no rows but a noted problem.
    const Case cases[] = {
        {"questions", R"({"status":1,"c":[{"guestid":"7","ask":"问","asktime":"t1","reply":"x"},{"guestid":8,"ask":"二","asktime":"t2"}]})",
         false, true, {{u"7"_s, u"问"_s, u"t1"_s}, {u"8"_s, u"二"_s, u"t2"_s}}, false},
        {"answers", R"({"status":"2","c":[{"guestid":"7","ask":"问","reply":"答","replytime":"t"}]})",
         true, true, {{u"7"_s, u"答"_s, u"t"_s}}, false},
        {"status 0", R"({"status":0,"c":[{"ask":"a"}]})", false, false, {}, false},
        {"no status", R"({"c":[{"ask":"a"}]})", false, false, {}, false},
        {"not JSON", "<html>", false, false, {}, false},
        {"a JSON list", R"([{"ask":"a"}])", false, false, {}, false},
        {"c missing", R"({"status":1})", false, true, {}, true},
        {"c an object", R"({"status":1,"c":{"ask":"a"}})", false, true, {}, true},
        {"entries lacking keys or no objects", R"({"status":1,"c":[{"guestid":"1"},null,"x",{"ask":["a"],"asktime":5}]})",
         false, true, {{u"1"_s, u""_s, u""_s}, {u""_s, u""_s, u""_s}, {u""_s, u""_s, u""_s}, {u""_s, u""_s, u"5"_s}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MessageListReply reply = c.answers ? MessageListReply::readAnswers(c.body)
                                                 : MessageListReply::readQuestions(c.body);
        EXPECT_EQ(reply.hasData(), c.hasData);
        EXPECT_EQ(rows(reply), c.messages);
        EXPECT_EQ(!reply.problems.isEmpty(), c.noted) << reply.problems.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
