#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The running application as the screens see it.
class Application
{
public:
    // "tel://<number>" goes to the dialler; other addresses open in the desktop's browser
    // (except offscreen). Returns whether the address could be handled. Pass phone addresses as
    // text: QUrl reads a short number such as "tel://110" as an IPv4 host ("0.0.0.110").
    static bool openURL(const QString &address);
    static bool openURL(const QUrl &url);
    // Every address given to openURL, as text, in order.
    static QStringList openedUrls();
    static void clearOpenedUrls();
};
