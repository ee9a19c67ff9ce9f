/*
 * Checks three readers of office replies, each fed raw bytes through its static read: the category
 * list, the violation codes and the police directory. Each case compares what the reader keeps,
 * whether it reports data, and the notes it gathers in problems, so a change to how a reader
 * judges status or treats an odd entry shows up here. Entries that are no object are dropped.
 * Objects with missing or wrongly typed fields are kept, with those fields left as nullopt.
 */
#include "common/service/readers/CategoryListReply.h"
#include "common/service/readers/PoliceDirectoryReply.h"
#include "common/service/readers/ViolationCodeReply.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Joins the notes with bars so that a failed comparison prints them all on one line.
std::string joined(const QStringList &problems)
{
    return problems.join(QLatin1Char('|')).toStdString();
}
}

TEST(CategoryListReplyTest, ReadsNamesAndIdsKeepingEveryObjectEntry)
{
    // The second case has the text status "2" and still has data, so this reader does not need a
    // status of exactly one. Its notes name the non-object entry xx[1] before the field notes of
    // xx[0] and xx[2], so entry types are noted ahead of fields. A missing "xx" still counts as
    // data but earns a note.
    const struct { QByteArray body; bool hasData; QList<CategoryListReply::Category> categories; QStringList problems; } cases[] = {
        {R"({"status":1,"xx":[{"catid":52,"catname":"机动车登记"},{"catid":"53","catname":"驾驶证"}]})", true,
         {{QStringLiteral("机动车登记"), QStringLiteral("52")}, {QStringLiteral("驾驶证"), QStringLiteral("53")}}, {}},
        {R"({"status":"2","xx":[{"catid":5},7,{"catname":"x","catid":[1]}]})", true,
         {{std::nullopt, QStringLiteral("5")}, {QStringLiteral("x"), std::nullopt}},
         {u"xx[1] is a number, not an object"_s, uR"(xx[0]: "catname" is missing)"_s, uR"(xx[2]: "catid" is a list, not a text)"_s}},
        {R"({"status":1,"xx":[]})", true, {}, {}},
        {R"({"status":1})", true, {}, {uR"("xx" is missing)"_s}},
        {R"({"status":0,"xx":[{"catid":1,"catname":"a"}]})", false, {}, {}},
        {"<html>oops</html>", false, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const CategoryListReply reply = CategoryListReply::read(c.body);
        EXPECT_EQ(reply.hasData(), c.hasData);
        // ASSERT rather than EXPECT, so the index loop below never reads past a shorter result.
        ASSERT_EQ(reply.categories.size(), c.categories.size());
        for (qsizetype i = 0; i < c.categories.size(); ++i) {
            EXPECT_EQ(reply.categories[i].catname, c.categories[i].catname);
            EXPECT_EQ(reply.categories[i].catid, c.categories[i].catid);
        }
        EXPECT_EQ(reply.problems, c.problems) << joined(reply.problems);
    }
}

TEST(ViolationCodeReplyTest, ReadsTheSevenFieldsAsTextsWithNumbersInDecimal)
{
    // The first object pins down the text forms: numbers such as kffs 0 and fkje 200 come back as
    // decimal texts, an empty cfcs stays an empty text, and fkbz, absent from the object, stays
    // nullopt.
    const ViolationCodeReply reply = ViolationCodeReply::read(R"({"status":1,"xx":[
        {"code":"1039","wfxw":"违停","kffs":0,"fkje":200,"xzcf":"罚款","cfcs":""},
        "junk",
        {"code":1302,"wfxw":null}]})");
    ASSERT_TRUE(reply.hasData());
    ASSERT_EQ(reply.items.size(), 2);
    const auto &first = reply.items[0];
    EXPECT_EQ(first.code, QStringLiteral("1039"));
    EXPECT_EQ(first.wfxw, QStringLiteral("违停"));
    EXPECT_EQ(first.kffs, QStringLiteral("0"));
    EXPECT_EQ(first.fkje, QStringLiteral("200"));
    EXPECT_EQ(first.xzcf, QStringLiteral("罚款"));
    EXPECT_EQ(first.cfcs, QString());
    EXPECT_EQ(first.fkbz, std::nullopt);
    // The second object's numeric code 1302 also becomes text, while its null wfxw stays nullopt
    // and earns a note.
    EXPECT_EQ(reply.items[1].code, QStringLiteral("1302"));
    EXPECT_EQ(reply.items[1].wfxw, std::nullopt);
    EXPECT_TRUE(reply.problems.contains(QStringLiteral("xx[1] is a text, not an object"))) << joined(reply.problems);
    EXPECT_TRUE(reply.problems.contains(QStringLiteral(R"(xx[2]: "wfxw" is null, not a text)"))) << joined(reply.problems);

    // A zero status, a top-level list and an empty body all give no data and no items.
    for (const QByteArray &body : {QByteArray(R"({"status":0})"), QByteArray(R"([{"status":1}])"), QByteArray()}) {
        const ViolationCodeReply none = ViolationCodeReply::read(body);
        EXPECT_FALSE(none.hasData()) << body.toStdString();
        EXPECT_TRUE(none.items.isEmpty());
    }
}

TEST(PoliceDirectoryReplyTest, KeepsPagetotalAsReceivedWhateverTheStatus)
{
    // pagetotal is compared as the raw JSON value: a number stays a number and a text stays a
    // text, even a non-numeric one. It is kept behind status 0 too, and it is Undefined when
    // absent. The entries 1 and 2 are no objects, so no office is kept.
    const struct { QByteArray body; bool hasData; QJsonValue pagetotal; qsizetype offices; } cases[] = {
        {R"({"status":1,"pagetotal":3,"xx":[{"name":"A","zbdh":"B","address":"C"}]})", true, QJsonValue(3), 1},
        {R"({"status":1,"pagetotal":"3","xx":[{"name":"A"},{"zbdh":5}]})", true, QJsonValue(QStringLiteral("3")), 2},
        {R"({"status":0,"pagetotal":4})", false, QJsonValue(4), 0},
        {R"({"status":1,"xx":[]})", true, QJsonValue(QJsonValue::Undefined), 0},
        {R"({"status":1,"pagetotal":"abc","xx":[1,2]})", true, QJsonValue(QStringLiteral("abc")), 0},
        {"not json", false, QJsonValue(QJsonValue::Undefined), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const PoliceDirectoryReply reply = PoliceDirectoryReply::read(c.body);
        EXPECT_EQ(reply.hasData(), c.hasData);
        EXPECT_EQ(reply.pagetotal, c.pagetotal);
        EXPECT_EQ(reply.offices.size(), c.offices);
    }
    // Fields missing from an office stay nullopt, while the numeric zbdh 5 becomes the text "5".
    const PoliceDirectoryReply partial = PoliceDirectoryReply::read(R"({"status":1,"xx":[{"zbdh":5}]})");
    ASSERT_EQ(partial.offices.size(), 1);
    EXPECT_EQ(partial.offices[0].name, std::nullopt);
    EXPECT_EQ(partial.offices[0].zbdh, QStringLiteral("5"));
    EXPECT_EQ(partial.offices[0].address, std::nullopt);
}
