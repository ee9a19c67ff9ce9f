#include "app/AppDelegate.h"

#include "common/service/ScreenMetrics.h"
#include "common/service/ServiceSettings.h"
#include "platform/navigation/MainScreen.h"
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
    return ScreenMetrics::screenWidth();
}

double AppDelegate::getScreenHeight()
{
    return ScreenMetrics::screenHeight();
}

QString AppDelegate::connectionTestHost()
{
    return ServiceSettings::connectionTestHost();
}

bool AppDelegate::didFinishLaunchingWithOptions(QApplication *, const QVariantMap &)
{
    const QSize mode = MainScreen::currentModeSize();
    const double scale = MainScreen::scale();
    ScreenMetrics::record(mode.width() / scale, mode.height() / scale);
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
