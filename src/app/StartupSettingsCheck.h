#pragma once

#include <QString>

// Settings the application cannot run with. Empty when all are usable; else a message for the
// operator that names the setting without showing its (secret) value.
QString startupSettingsProblem();
