#include "app/AppDelegate.h"

#include "common/service/LaunchScreenSize.h"
#include "common/service/ServiceSettings.h"
#include "platform/navigation/PhoneDisplay.h"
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

bool AppDelegate::didFinishLaunchingWithOptions(QApplication *, const QVariantMap &)
{
    const QSize mode = PhoneDisplay::currentModeSize();
    const double scale = PhoneDisplay::scale();
    LaunchScreenSize::record(mode.width() / scale, mode.height() / scale);
    return true;
}

void AppDelegate::applicationWillResignActive(QApplication *) {}
void AppDelegate::applicationDidEnterBackground(QApplication *) {}
void AppDelegate::applicationWillEnterForeground(QApplication *) {}
void AppDelegate::applicationDidBecomeActive(QApplication *) {}
void AppDelegate::applicationWillTerminate(QApplication *) {}

void AppDelegate::observe(QApplication *application)
{
    connect(application, &QGuiApplication::applicationStateChanged, this, [this, application](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive:
            applicationWillEnterForeground(application);
            applicationDidBecomeActive(application);
            break;
        case Qt::ApplicationInactive:
            applicationWillResignActive(application);
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            applicationDidEnterBackground(application);
            break;
        }
    });
    connect(application, &QCoreApplication::aboutToQuit, this, [this, application] { applicationWillTerminate(application); });
}
