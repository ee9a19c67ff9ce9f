#pragma once

#include <QByteArray>
#include <QList>

// Sets environment variables (settings) for the scope, then puts back what was there, the last
// set first.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const char *name, const QByteArray &value) { set(name, value); }
    ~ScopedEnvironment() { restore(); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void set(const char *name, const QByteArray &value)
    {
        save(name);
        qputenv(name, value);
    }
    void unset(const char *name)
    {
        save(name);
        qunsetenv(name);
    }
    // Puts back what was there before the first set; the scope's end then changes nothing.
    void restore()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->wasSet)
                qputenv(it->name.constData(), it->value);
            else
                qunsetenv(it->name.constData());
        }
        m_saved.clear();
    }

private:
    struct Saved
    {
        QByteArray name;
        QByteArray value;
        bool wasSet = false;
    };
    void save(const char *name) { m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)}); }

    QList<Saved> m_saved;
};
