#pragma once

#include <QStringList>

// The phone dialler. There is no telephone here: a call is logged and recorded so that it can be
// observed.
class Dialler
{
public:
    static void dial(const QString &number);
    static QStringList dialledNumbers();
    static void clear();
};
