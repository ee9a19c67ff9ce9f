// The stand-in of the authority's web service with its sample data, for running the application
// locally: tavrin-service-standin [--port N] [--port-file PATH] [--api-port N] [--api-host-file PATH]
// [--data DIR]

#include "SampleService.h"
#include "StandinService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Written only by the signal handler and polled by main; a volatile sig_atomic_t is the type a
// handler may safely set.
volatile std::sig_atomic_t s_stop = 0;

void onSignal(int)
{
    s_stop = 1;
}

// Installed, the data sits in the shared data folder, found from the program's own folder.
QString defaultDataFolder()
{
    // Both folder names are string-literal macros joined at compile time. The installed folder
    // beside the executable wins when it exists; otherwise the build-time data path is used.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/" TAVRIN_STANDIN_DATA_INSTALLED_DIR);
    return QFileInfo::exists(installed) ? installed : QStringLiteral(TAVRIN_STANDIN_DATA_DIR);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-service-standin"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"), QStringLiteral("Write the chosen port to this file."), QStringLiteral("PATH"));
    const QCommandLineOption apiPortOption(QStringLiteral("api-port"), QStringLiteral("Port of the vehicle query's host, on the first loopback address where it is free (0: none)."), QStringLiteral("N"), QStringLiteral("8001"));
    const QCommandLineOption apiHostFileOption(QStringLiteral("api-host-file"), QStringLiteral("Write the vehicle query's base address to this file."), QStringLiteral("PATH"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Sample data folder."), QStringLiteral("DIR"), defaultDataFolder());
    parser.addOptions({portOption, portFileOption, apiPortOption, apiHostFileOption, dataOption});
    parser.process(application);

    SampleService sample(parser.value(dataOption));
    StandinService service;
    service.setLogging(true);
    // Failing to start the main service ends the program with 1; a failed api host below is only
    // reported.
    if (!service.start(parser.value(portOption).toInt())) {
        std::fprintf(stderr, "cannot listen on port %s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    // install() gets the base URL, so it must run after start() has settled the port.
    sample.install(service, service.baseUrl());

    StandinService api;
    api.setLogging(true);
    const int apiPort = parser.value(apiPortOption).toInt();
    QString apiHost;
    // The port is fixed by the vehicle query's address; another loopback address serves when a
    // second stand-in already holds it.
    for (int last = 1; apiPort > 0 && apiHost.isEmpty() && last < 255; ++last) {
        const QString host = QStringLiteral("127.0.0.%1").arg(last);
        if (api.start(host, apiPort))
            apiHost = host;
    }
    // The api host is given the main service's base URL, not its own.
    if (!apiHost.isEmpty())
        sample.install(api, service.baseUrl());
    else if (apiPort > 0)
        std::fprintf(stderr, "port %d is busy: the vehicle query is not served\n", apiPort);
    if (parser.isSet(apiHostFileOption) && !apiHost.isEmpty()) {
        QSaveFile hostFile(parser.value(apiHostFileOption));
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // reader never sees a partly written address.
        if (hostFile.open(QIODevice::WriteOnly)) {
            hostFile.write("http://" + apiHost.toUtf8() + '\n');
            hostFile.commit();
        }
    }

    if (parser.isSet(portFileOption)) {
        QSaveFile portFile(parser.value(portFileOption));
        if (portFile.open(QIODevice::WriteOnly)) {
            // Uses port() instead of the option text, so with --port 0 the file holds the port
            // actually chosen.
            portFile.write(QByteArray::number(service.port()) + '\n');
            portFile.commit();
        }
    }
    std::printf("serving %s with the data in %s\n", qPrintable(service.baseUrl()),
                qPrintable(parser.value(dataOption)));
    // stdout is fully buffered when it is not a terminal. Flushing lets a parent that reads it
    // through a pipe see the line at once.
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // No event loop is spun here. The thread sleeps in 100 ms steps, so a signal is noticed within
    // about that long.
    while (!s_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The services are stopped in the reverse order of starting.
    api.stop();
    service.stop();
    return 0;
}
