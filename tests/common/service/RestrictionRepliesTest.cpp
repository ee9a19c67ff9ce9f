/*
 * Checks four restriction readers, which all share one judgement of the status. Each keeps only
 * the entries it can use, in reply order.
 */
#include "common/service/readers/ChexingReply.h"
#include "common/service/readers/DaoluReply.h"
#include "common/service/readers/LinkageReply.h"
#include "common/service/readers/WeihaoReply.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Judgement = StatusEnvelope::Judgement;

// Data means exactly one, as a number or a text. Zero, a missing status and a body that is no
// object all mean NoData, while any other number, such as 2 or -1, gives Nothing.
TEST(RestrictionRepliesTest, JudgedByTheExactlyOneRule)
{
    const struct
    {
        const char *body;
        Judgement judgement;
    } cases[] = {
        {R"({"status":1})", Judgement::Data},     {R"({"status":"1"})", Judgement::Data},
        {R"({"status":0})", Judgement::NoData},   {R"({})", Judgement::NoData},
        {"<html></html>", Judgement::NoData},     {"[1]", Judgement::NoData},
        {R"({"status":2})", Judgement::Nothing},  {R"({"status":-1})", Judgement::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(WeihaoReply::read(c.body).judgement, c.judgement);
        EXPECT_EQ(LinkageReply::read(c.body).judgement, c.judgement);
        EXPECT_EQ(DaoluReply::read(c.body).judgement, c.judgement);
        EXPECT_EQ(ChexingReply::read(c.body).judgement, c.judgement);
    }
}

TEST(RestrictionRepliesTest, TailNumbersKeepOnlyDaysWithText)
{
    // Each date key maps to an object holding weihao. Only the first and fifth dates survive, with
    // the numeric 3 read as "3". The empty text, the bare text, the null and the list are dropped,
    // and they give three notes in all.
    const WeihaoReply reply = WeihaoReply::read(
        R"({"status":1,"2014-05-01":{"weihao":"1和6"},"2014-05-02":{"weihao":""},"2014-05-03":"2和7",)"
        R"("2014-05-04":{"weihao":null},"2014-05-05":{"weihao":3},"2014-05-06":[{"weihao":"x"}]})");
    EXPECT_EQ(reply.weihao, (QHash<QString, QString>{{u"2014-05-01"_s, u"1和6"_s}, {u"2014-05-05"_s, u"3"_s}}));
    EXPECT_EQ(reply.problems.size(), 3) << reply.problems.join(u'\n').toStdString();
    // A clean reply leaves no notes, so the status key beside the dates is not reported.
    EXPECT_TRUE(WeihaoReply::read(R"({"status":1,"2014-05-01":{"weihao":"1和6"}})").problems.isEmpty());
}

TEST(RestrictionRepliesTest, ListsKeepReplyOrderAndSkipEntriesTheyCannotUse)
{
    // Entries without a linkageid or a name, and entries that are no object, are skipped. The
    // numeric linkageid 540 is kept as text.
    const LinkageReply districts = LinkageReply::read(
        R"({"status":1,"linkage":[{"linkageid":"541","name":"桥西区"},{"name":"无代码"},{"linkageid":9},)"
        R"("x",{"linkageid":540,"name":"长安区"}]})");
    ASSERT_EQ(districts.linkage.size(), 2);
    EXPECT_EQ(districts.linkage[0].linkageid, QStringLiteral("541"));
    EXPECT_EQ(districts.linkage[1].linkageid, QStringLiteral("540"));
    EXPECT_EQ(districts.linkage[1].name, QStringLiteral("长安区"));

    // Only objects with a c text count; a "c" that is an object instead of a list gives nothing.
    EXPECT_EQ(DaoluReply::read(R"({"status":1,"c":[{"c":"乙"},{"name":"丙"},{"c":"甲"},null]})").c,
              (QStringList{u"乙"_s, u"甲"_s}));
    EXPECT_TRUE(DaoluReply::read(R"({"status":1,"c":{"c":"甲"}})").c.isEmpty());

    // An entry without c is skipped, while one without t is kept with an empty t.
    const ChexingReply types = ChexingReply::read(R"({"status":1,"c":[{"c":"禁行","t":"货车"},{"t":"客车"},{"c":"限行"}]})");
    ASSERT_EQ(types.c.size(), 2);
    EXPECT_EQ(types.c[0].t, QStringLiteral("货车"));
    EXPECT_EQ(types.c[1].c, QStringLiteral("限行"));
    EXPECT_TRUE(types.c[1].t.isEmpty());
}

} // namespace
