/*
 * Reads vehicle and licence query replies from raw bodies and checks what comes out. That covers
 * the outcome or judgement chosen from "status", the basic fields and violation records as
 * optional texts, and the problems noted along the way. Each test feeds a body straight to read(),
 * with no network involved.
 */
#include "common/service/readers/LicenceQueryReply.h"
#include "common/service/readers/VehicleQueryReply.h"

#include <gtest/gtest.h>

using Outcome = VehicleQueryReply::Outcome;

TEST(VehicleQueryReplyTest, StatusGivesTheOutcome)
{
    // Only status 1 or "1" gives Data, and 3 gives Message. 0 and 2, as number or text, give
    // NoRecord. So do a missing or null status, text that is not a number, and bodies that are not
    // a JSON object. Other numbers, such as 4 and -1, give Nothing.
    const struct { QByteArray body; Outcome outcome; } cases[] = {
        {R"({"status":0})", Outcome::NoRecord},
        {R"({"status":2})", Outcome::NoRecord},
        {R"({"status":"2"})", Outcome::NoRecord},
        {R"({"HPHM":"冀A1"})", Outcome::NoRecord},
        {R"({"status":null})", Outcome::NoRecord},
        {"<html>500</html>", Outcome::NoRecord},
        {"[1]", Outcome::NoRecord},
        {"", Outcome::NoRecord},
        {R"({"status":1})", Outcome::Data},
        {R"({"status":"1"})", Outcome::Data},
        {R"({"status":3,"msg":"x"})", Outcome::Message},
        {R"({"status":4})", Outcome::Nothing},
        {R"({"status":-1})", Outcome::Nothing},
        {R"({"status":"abc"})", Outcome::NoRecord},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VehicleQueryReply::read(c.body).outcome, c.outcome) << c.body.toStdString();
}

TEST(VehicleQueryReplyTest, ReadsBasicFieldsAndRecordsInOrder)
{
    // Numbers are kept as text: YXQZ 20160531 reads as "20160531", KFFS 6 as "6" and FINE 100.5 as
    // "100.5". xuhao may come either as "1" or as 2.
    const VehicleQueryReply reply = VehicleQueryReply::read(R"({"status":1,"HPHM":"冀A12345","HPZL":"小型汽车",
        "CSYS":"白","YXQZ":20160531,"WFXX":[
        {"xuhao":"1","WFXW":"闯红灯","FXJG":"支队","WFDZ":"中山路","CLBJ":"未处理","WFSJ":"2014-04-01","KFFS":6,"FINE":"200","XZCF":"罚款","CFCS":""},
        {"xuhao":2,"WFXW":"违停","FXJG":"大队","WFDZ":"裕华路","CLBJ":"已处理","KFFS":"0","FINE":100.5}]})");
    ASSERT_EQ(reply.outcome, Outcome::Data);
    // basic holds HPHM, HPZL, CSYS, ZT and YXQZ at indices 0 to 4, and a key absent from the body
    // stays nullopt.
    EXPECT_EQ(reply.basic[0], QStringLiteral("冀A12345"));
    EXPECT_EQ(reply.basic[3], std::nullopt); // "ZT" missing
    EXPECT_EQ(reply.basic[4], QStringLiteral("20160531"));
    ASSERT_EQ(reply.records.size(), 2);
    EXPECT_EQ(reply.records[0].KFFS, QStringLiteral("6"));
    EXPECT_EQ(reply.records[0].XZCF, QStringLiteral("罚款"));
    EXPECT_EQ(reply.records[1].xuhao, QStringLiteral("2"));
    // Fields are read per record, so the second record's missing WFSJ is nullopt while the first
    // record keeps its date.
    EXPECT_EQ(reply.records[1].WFSJ, std::nullopt);
    EXPECT_EQ(reply.records[1].FINE, QStringLiteral("100.5"));
    EXPECT_FALSE(reply.wfxxEmptyText);
}

TEST(VehicleQueryReplyTest, OddViolationListsInventNothing)
{
    // problem is the first entry of problems, or an empty text when there are none. An empty WFXX
    // text sets wfxxEmptyText with no problem, while other texts, null and numbers give no records
    // and one problem. In the mixed list only the object {"xuhao":"5"} becomes a record. The
    // number, text, null and nested list are skipped, and the first one, WFXX[0], is reported
    // first.
    const struct { QByteArray wfxx; qsizetype records; bool emptyText; QString problem; } cases[] = {
        {R"("")", 0, true, {}},
        {R"("无违法记录")", 0, false, QStringLiteral("\"WFXX\" is a text that is not empty, not a list")},
        {R"([])", 0, false, {}},
        {R"(null)", 0, false, QStringLiteral("\"WFXX\" is null, not a list")},
        {R"(7)", 0, false, QStringLiteral("\"WFXX\" is a number, not a list")},
        // One record not wrapped in a list.
        {R"({"xuhao":"9","WFXW":"超速"})", 1, false, QStringLiteral("\"WFXX\" is one object, not a list; read as a list of one")},
        {R"([1,"a",null,[{"xuhao":"1"}],{"xuhao":"5"}])", 1, false, QStringLiteral("WFXX[0] is a number, not an object")},
    };
    // The tail supplies all five basic fields and closes the object, so none of the basic fields
    // can be reported missing.
    const QByteArray full = R"(,"HPHM":"a","HPZL":"b","CSYS":"c","ZT":"d","YXQZ":"e"})";
    for (const auto &c : cases) {
        const VehicleQueryReply reply = VehicleQueryReply::read(R"({"status":1,"WFXX":)" + c.wfxx + full);
        EXPECT_EQ(reply.records.size(), c.records) << c.wfxx.toStdString();
        EXPECT_EQ(reply.wfxxEmptyText, c.emptyText) << c.wfxx.toStdString();
        EXPECT_EQ(reply.problems.value(0), c.problem) << c.wfxx.toStdString();
    }
    // With no WFXX key at all there are no records.
    const VehicleQueryReply missing = VehicleQueryReply::read(R"({"status":1})");
    EXPECT_TRUE(missing.records.isEmpty());
}

TEST(VehicleQueryReplyTest, ValuesThatAreNotTextOrNumberHaveNoText)
{
    const VehicleQueryReply reply = VehicleQueryReply::read(R"({"status":1,"HPHM":null,"HPZL":["a"],
        "CSYS":{"a":1},"ZT":true,"YXQZ":"","WFXX":[{"xuhao":null,"WFXW":[],"FXJG":{},"WFDZ":false}]})");
    // null, a list, an object and true all read as nullopt. The empty text in YXQZ, however, reads
    // as an empty QString, not nullopt.
    EXPECT_EQ(reply.basic[0], std::nullopt);
    EXPECT_EQ(reply.basic[1], std::nullopt);
    EXPECT_EQ(reply.basic[2], std::nullopt);
    EXPECT_EQ(reply.basic[3], std::nullopt);
    EXPECT_EQ(reply.basic[4], QString());
    ASSERT_EQ(reply.records.size(), 1);
    EXPECT_EQ(reply.records[0].xuhao, std::nullopt);
    EXPECT_EQ(reply.records[0].WFXW, std::nullopt);
    EXPECT_EQ(reply.records[0].FXJG, std::nullopt);
    EXPECT_EQ(reply.records[0].WFDZ, std::nullopt);
    // Each problem names where it arose: "the reply" for the top-level object and WFXX[n] for a
    // record. A key left out of a record is reported as missing.
    EXPECT_TRUE(reply.problems.contains(QStringLiteral("the reply: \"HPZL\" is a list, not a text")));
    EXPECT_TRUE(reply.problems.contains(QStringLiteral("WFXX[0]: \"WFSJ\" is missing")));

    // msg is read only as text, so an absent msg or a list gives nullopt.
    EXPECT_EQ(VehicleQueryReply::read(R"({"status":3})").msg, std::nullopt);
    EXPECT_EQ(VehicleQueryReply::read(R"({"status":3,"msg":["x"]})").msg, std::nullopt);
    EXPECT_EQ(VehicleQueryReply::read(R"({"status":3,"msg":"稍后再试"})").msg, QStringLiteral("稍后再试"));
}

TEST(LicenceQueryReplyTest, ExactlyOneRuleAndTheSevenValues)
{
    using Judgement = StatusEnvelope::Judgement;
    // Licence replies use the envelope's judgement. Status 1 or "1" is Data and 2 is Nothing.
    // Status 0, an empty object, or text that is not JSON is NoData.
    const struct { QByteArray body; Judgement judgement; } cases[] = {
        {R"({"status":1})", Judgement::Data},
        {R"({"status":"1"})", Judgement::Data},
        {R"({"status":0})", Judgement::NoData},
        {R"({})", Judgement::NoData},
        {"not json", Judgement::NoData},
        {R"({"status":2})", Judgement::Nothing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LicenceQueryReply::read(c.body).judgement, c.judgement) << c.body.toStdString();

    const LicenceQueryReply reply = LicenceQueryReply::read(
        R"({"status":1,"LZRQ":"2008-06-01","ZJCX":"C1","TJRQ":null,"HZRQ":["x"],"LJJF":0,"JFZQ":"2014-06-01"})");
    // The seven values follow a fixed key order. The null TJRQ, the list HZRQ and one key the body
    // lacks each give nullopt, while LJJF 0 reads as the text "0".
    const std::array<std::optional<QString>, 7> expected = {
        QStringLiteral("2008-06-01"), QStringLiteral("C1"), std::nullopt, std::nullopt, std::nullopt,
        QStringLiteral("0"), QStringLiteral("2014-06-01")};
    EXPECT_EQ(reply.values, expected);
}
