/*
 * Answers the service addresses and launch screen size by passing straight through to
 * ServiceSettings and LaunchScreenSize. didFinishLaunchingWithOptions records that size once at
 * launch. observe maps Qt's application state and quit signals onto the delegate's transition
 * methods, whose bodies here are all empty.
 */
#include "app/AppDelegate.h"

#include "common/service/ServiceSettings.h"
#include "common/ui/LaunchScreenSize.h"
#include "platform/navigation/Window.h"

#include <QApplication>

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

QString AppDelegate::getWebDomainName()
{
    return ServiceSettings::webDomainName();
}

QString AppDelegate::getAppApiDomainName()
{
    return ServiceSettings::appApiDomainName();
}

double AppDelegate::getScreenWidth()
{
    return LaunchScreenSize::screenWidth();
}

double AppDelegate::getScreenHeight()
{
    return LaunchScreenSize::screenHeight();
}

QString AppDelegate::connectionTestHost()
{
    return ServiceSettings::connectionTestHost();
}

// Always returns true and ignores both arguments; the run calls it after MainInterface::build, so
// the size it records comes from the window already made.
bool AppDelegate::didFinishLaunchingWithOptions(QApplication *, const QVariantMap &)
{
    // The display's mode and scale were read when the window was made; the size in points is theirs.
    LaunchScreenSize::record();
    return true;
}

void AppDelegate::applicationWillResignActive(QApplication *) {}
void AppDelegate::applicationDidEnterBackground(QApplication *) {}
void AppDelegate::applicationWillEnterForeground(QApplication *) {}
void AppDelegate::applicationDidBecomeActive(QApplication *) {}
void AppDelegate::applicationWillTerminate(QApplication *) {}

void AppDelegate::observe(QApplication *application)
{
    // This delegate is the connection's context, so the connection ends with it; the captured
    // application pointer must stay valid as long as the delegate does.
    connect(application, &QGuiApplication::applicationStateChanged, this, [this, application](Qt::ApplicationState state) {
        switch (state) {
        // Activation fires two transitions in order, foreground first and then active, so each
        // return to Qt::ApplicationActive reports both.
        case Qt::ApplicationActive:
            applicationWillEnterForeground(application);
            applicationDidBecomeActive(application);
            break;
        case Qt::ApplicationInactive:
            applicationWillResignActive(application);
            break;
        // Hidden and suspended are both treated as entering the background; a state not listed
        // here calls nothing.
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            applicationDidEnterBackground(application);
            break;
        }
    });
    // Termination rides on aboutToQuit, which Qt emits as the event loop is about to end, before
    // exec returns.
    connect(application, &QCoreApplication::aboutToQuit, this, [this, application] { applicationWillTerminate(application); });
}
