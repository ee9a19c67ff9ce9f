#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A figure of a process's status, in kilobytes ("VmRSS:" resident now, "VmHWM:" its peak); 0 when
// it cannot be read. The process is "self" or a process id.
inline qint64 processStatusKilobytes(const char *field, const QString &process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// This process's peak of resident memory starts again from where it stands now.
inline void resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
