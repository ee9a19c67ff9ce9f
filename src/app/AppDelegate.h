#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

class QApplication;
class Window;

// The application delegate: records the screen metrics at launch and answers the service's base
// addresses. The other transitions of the application do nothing. The screens, which sit below the
// application, read the same values from LaunchScreenSize and ServiceSettings.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    static QString getWebDomainName();
    static QString getAppApiDomainName();
    // In points; 0 until launch has run.
    static double getScreenWidth();
    static double getScreenHeight();
    static QString connectionTestHost();

    bool didFinishLaunchingWithOptions(QApplication *application, const QVariantMap &launchOptions);
    void applicationWillResignActive(QApplication *application);
    void applicationDidEnterBackground(QApplication *application);
    void applicationWillEnterForeground(QApplication *application);
    void applicationDidBecomeActive(QApplication *application);
    void applicationWillTerminate(QApplication *application);

    // Passes the application's state changes on to the transitions above.
    void observe(QApplication *application);

    // The main window, built by the main interface.
    std::unique_ptr<Window> window;
};
