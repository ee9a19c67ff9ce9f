#include "common/service/readers/BusGroupsReply.h"
#include "common/service/readers/ChexingReply.h"
#include "common/service/readers/SlideListReply.h"
#include "common/service/readers/VehicleQueryReply.h"
#include "platform/core/SystemLog.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The debug records of the system log's category while it lives.
class DebugRecords
{
public:
    DebugRecords()
    {
        s_records.clear();
        m_wasEnabled = lcTavrin().isDebugEnabled();
        category().setEnabled(QtDebugMsg, true);
        m_previous = qInstallMessageHandler(&DebugRecords::handle);
    }
    ~DebugRecords()
    {
        qInstallMessageHandler(m_previous);
        category().setEnabled(QtDebugMsg, m_wasEnabled);
    }
    const QStringList &records() const { return s_records; }

private:
    // Qt hands out categories as constant; their levels are meant to be switched all the same.
    static QLoggingCategory &category() { return const_cast<QLoggingCategory &>(lcTavrin()); }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg && QByteArray(context.category) == lcTavrin().categoryName())
            s_records.append(message);
    }
    static inline QStringList s_records;
    QtMessageHandler m_previous = nullptr;
    bool m_wasEnabled = false;
};

TEST(ReplyReadingTest, AReplysProblemsReachTheSystemLogAsOneDebugRecord)
{
    const DebugRecords log;
    const BusGroupsReply bad = BusGroupsReply::read(R"({"status":1,"xx":[{"name":"A"},"B",{"typeid":[]}]})");
    ASSERT_GE(bad.problems.size(), 3);
    ASSERT_EQ(log.records().size(), 1);
    for (const QString &problem : bad.problems)
        EXPECT_TRUE(log.records().first().contains(problem)) << problem.toStdString();

    const ChexingReply alsoBad = ChexingReply::read(R"({"status":1,"c":7})");
    ASSERT_FALSE(alsoBad.problems.isEmpty());
    EXPECT_EQ(log.records().size(), 2);

    // Nothing to say: a clean reply, and one without data whose payload is never read.
    BusGroupsReply::read(R"({"status":1,"xx":[{"name":"A","typeid":"1"}]})");
    BusGroupsReply::read(R"({"status":0,"xx":7})");
    ChexingReply::read(R"({"status":2,"c":7})");
    EXPECT_EQ(log.records().size(), 2) << log.records().join(u'\n').toStdString();

    // The same for the readers that judge their status themselves or have none.
    const VehicleQueryReply vehicle = VehicleQueryReply::read(R"({"status":1,"WFXX":"not empty"})");
    ASSERT_FALSE(vehicle.problems.isEmpty());
    EXPECT_EQ(log.records().size(), 3);
    const SlideListReply slides = SlideListReply::read(R"({"xx":[7,{"title":"A"}]})", -1);
    ASSERT_FALSE(slides.problems.isEmpty());
    EXPECT_EQ(log.records().size(), 4);
}

} // namespace
