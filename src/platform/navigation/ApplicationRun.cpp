/*
 * Sets up and ends a run: configure names the application and applies its appearance, and shutDown
 * performs the ordered stop.
 */
#include "platform/navigation/ApplicationRun.h"

#include "platform/resources/Appearance.h"
#include "platform/network/HttpClient.h"
#include "platform/network/NetworkThread.h"
#include "platform/core/RunLoop.h"
#include "platform/network/UrlConnection.h"

#include <QApplication>

void ApplicationRun::configure(QApplication *application, const ApplicationIdentity &identity)
{
    QApplication::setApplicationName(identity.name);
    // The name serves as both the application name and the organisation name.
    QApplication::setOrganizationName(identity.name);
    QApplication::setApplicationVersion(identity.shortVersion);
    // Stored as a dynamic property on the application object.
    application->setProperty("buildNumber", identity.buildNumber);
    Appearance::apply(application);
}

void ApplicationRun::shutDown(const std::function<void()> &releaseScreens)
{
    RunLoop::cancelAll();
    HttpClient::shutDown();
    UrlConnection::cancelAll();
    NetworkThread::stop();
    if (releaseScreens)
        releaseScreens();
    // Screens released by the last navigation run their deferred clean-up now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Processing events here can post further deletions, so deferred deletes are flushed once
    // more.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
