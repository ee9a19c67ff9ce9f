#pragma once

#include <QLoggingCategory>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcTavrin)

// The system log: debug lines that users never see. Tests capture them with SystemLog::Capture.
class SystemLog
{
public:
    static void write(const QString &line);
    // A reply's worth of lines: the caller only hands them over, and they reach the log in order,
    // one record each, after the lines written before them and before those written after.
    static void write(const QStringList &lines);

    // Records every line written while it lives (main thread only).
    class Capture
    {
    public:
        Capture();
        ~Capture();
        Capture(const Capture &) = delete;
        Capture &operator=(const Capture &) = delete;

        QStringList lines() const;
        bool contains(const QString &text) const;

    private:
        friend class SystemLog;
        QStringList m_lines;
    };

private:
    static void record(const QStringList &lines);
};
