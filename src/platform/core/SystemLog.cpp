#include "platform/core/SystemLog.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <vector>

Q_LOGGING_CATEGORY(lcTavrin, "tavrin")

namespace {
std::vector<SystemLog::Capture *> &captures()
{
    static std::vector<SystemLog::Capture *> list;
    return list;
}

// Batches handed over and not yet written; while there are any, single lines queue behind them.
std::atomic<int> pendingBatches = 0;

// One thread writes the batches, so that they keep their order; the application waits for them
// before it ends.
QThreadPool *batchWriter()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        qAddPostRoutine([] { batchWriter()->waitForDone(); });
        return p;
    }();
    return pool;
}

void writeNow(const QStringList &lines)
{
    for (const QString &line : lines)
        qCInfo(lcTavrin).noquote() << line;
}
}

void SystemLog::record(const QStringList &lines)
{
    for (Capture *capture : captures())
        capture->m_lines.append(lines);
}

void SystemLog::write(const QString &line)
{
    if (pendingBatches > 0) {
        write(QStringList{line});
        return;
    }
    qCInfo(lcTavrin).noquote() << line;
    record({line});
}

void SystemLog::write(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    record(lines);
    ++pendingBatches;
    batchWriter()->start([lines] {
        writeNow(lines);
        --pendingBatches;
    });
}

SystemLog::Capture::Capture()
{
    captures().push_back(this);
}

SystemLog::Capture::~Capture()
{
    auto &list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

QStringList SystemLog::Capture::lines() const
{
    return m_lines;
}

bool SystemLog::Capture::contains(const QString &text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const QString &line) { return line.contains(text); });
}
