/*
 * Checks that one string and a whole list of strings written through SystemLog come out one line
 * each, in the order written, both in a Capture and at Qt's message handler. The handler installed
 * here keeps messages of one category only, under a lock, and the test waits because records may
 * still arrive after the writes return.
 */
#include "platform/core/SystemLog.h"
#include "support/WaitUntil.h"

#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The records that reach Qt's message output, from whichever thread writes them.
QMutex recordsLock;
QStringList records;

void keepRecord(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "tavrin") != 0)
        return;
    QMutexLocker locker(&recordsLock);
    records.append(message);
}

QStringList recordsSoFar()
{
    QMutexLocker locker(&recordsLock);
    return records;
}

} // namespace

TEST(SystemLogBatchTest, ABatchReachesTheLogInOrderOneRecordPerLineBetweenTheLinesAroundIt)
{
    records.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepRecord);
    QStringList batch;
    for (int i = 0; i < 1000; ++i)
        batch.append(QString::number(i));
    // Expected is 2003 lines: "before", 0 to 999 twice, then the two trailing lines.
    QStringList expected = QStringList{QStringLiteral("before")} + batch + batch;
    expected << QStringLiteral("after 1") << QStringLiteral("after 2");
    {
        SystemLog::Capture capture;
        SystemLog::write(QStringLiteral("before"));
        SystemLog::write(batch);
        SystemLog::write(batch);
        SystemLog::write(QStringLiteral("after 1"));
        SystemLog::write(QStringLiteral("after 2"));
        EXPECT_EQ(capture.lines(), expected);
    }
    // Waits for all 2003 records before restoring the previous handler, so late ones are still
    // kept; the exact comparison after it then rejects any extra or reordered record.
    EXPECT_TRUE(waitUntil([&] { return recordsSoFar().size() >= expected.size(); }));
    qInstallMessageHandler(previous);
    EXPECT_EQ(recordsSoFar(), expected);
}
