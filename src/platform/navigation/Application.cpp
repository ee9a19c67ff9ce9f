/*
 * Sends addresses either to the dialler or to the desktop's URL handler. Each handled attempt is
 * recorded in a process-wide list, which openedUrls returns and clearOpenedUrls empties.
 */
#include "platform/navigation/Application.h"

#include "platform/core/Dialler.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace {
QStringList &opened()
{
    static QStringList list;
    return list;
}

bool isPhoneAddress(const QString &address)
{
    return address.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive);
}
}

bool Application::openURL(const QString &address)
{
    const QString trimmed = address.trimmed();
    // A phone address is recorded even when its number turns out empty and the address is refused.
    if (isPhoneAddress(trimmed)) {
        opened().append(trimmed);
        QString number = trimmed.mid(4);
        while (number.startsWith(QLatin1Char('/')))
            number.remove(0, 1);
        number = QUrl::fromPercentEncoding(number.toUtf8());
        if (number.isEmpty())
            return false;
        Dialler::dial(number);
        return true;
    }
    return openURL(QUrl(trimmed));
}

bool Application::openURL(const QUrl &url)
{
    // A phone address given as a QUrl goes back through the text overload.
    if (isPhoneAddress(url.scheme() + QLatin1Char(':')))
        return openURL(url.toString());
    if (!url.isValid() || url.isEmpty())
        return false;
    opened().append(url.toString());
    // On the offscreen platform the address is recorded and counted as handled without opening
    // anything.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;
    return QDesktopServices::openUrl(url);
}

QStringList Application::openedUrls()
{
    return opened();
}

void Application::clearOpenedUrls()
{
    opened().clear();
}
