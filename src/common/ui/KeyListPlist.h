#pragma once

#include <QStringList>

// The keys of the bundled property list <name>.plist, in the order in which they stand in the
// file; empty when the list is missing or its root is no dictionary.
QStringList KeyListPlist(const QString &name);
