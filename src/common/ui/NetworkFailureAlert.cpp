/*
 * Builds the message by appending a fixed line to the description, then shows a titled alert with
 * a single "OK" button and returns it.
 */
#include "common/ui/NetworkFailureAlert.h"

#include "platform/views/AlertView.h"

AlertView *showNetworkFailureAlert(const QString &description)
{
    const QString message = QStringLiteral("%1%2").arg(description, QStringLiteral("\n请确保网络连接正确！"));
    auto *alert = new AlertView(QStringLiteral("提示！"), message, {}, QStringLiteral("OK"));
    alert->show();
    return alert;
}
