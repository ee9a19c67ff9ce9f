#pragma once

#include <QString>

class AlertView;

// The alert of a failed transfer: "提示！", the failure's description and a line asking to check the
// network, one "OK" that only dismisses it. Returns at once with the shown alert.
AlertView *showNetworkFailureAlert(const QString &description);
