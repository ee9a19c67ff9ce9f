/*
 * Keeps every dialled number in one list for the whole process, in order and with duplicates, and
 * logs each call; the list lasts until clear empties it.
 */
#include "platform/core/Dialler.h"

#include "platform/core/SystemLog.h"

namespace {
QStringList &numbers()
{
    static QStringList list;
    return list;
}
}

void Dialler::dial(const QString &number)
{
    numbers().append(number);
    SystemLog::write(QStringLiteral("dialling %1").arg(number));
}

QStringList Dialler::dialledNumbers()
{
    return numbers();
}

void Dialler::clear()
{
    numbers().clear();
}
