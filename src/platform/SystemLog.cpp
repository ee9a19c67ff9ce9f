/*
 * Writes each line to the "tavrin" logging category and appends it to every live Capture. A
 * Capture registers itself in a shared list when constructed and leaves it when destroyed, so it
 * records exactly the lines written during its lifetime.
 */
#include "SystemLog.h"

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcTavrin, "tavrin")

namespace {
std::vector<SystemLog::Capture *> &captures()
{
    static std::vector<SystemLog::Capture *> list;
    return list;
}
}

void SystemLog::write(const QString &line)
{
    qCInfo(lcTavrin).noquote() << line;
    for (Capture *capture : captures())
        capture->m_lines.append(line);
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

// Matches substrings, not whole lines.
bool SystemLog::Capture::contains(const QString &text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const QString &line) { return line.contains(text); });
}
