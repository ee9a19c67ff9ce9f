// The stand-in of the authority's web service with its sample data, for running the application
// locally: tavrin-service-standin [--port N] [--port-file PATH] [--api-port N] [--data DIR]

#include "SampleService.h"
#include "StandinService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t s_stop = 0;

void onSignal(int)
{
    s_stop = 1;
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
    const QCommandLineOption apiPortOption(QStringLiteral("api-port"), QStringLiteral("Port of the vehicle query's host (skipped when busy; 0: none)."), QStringLiteral("N"), QStringLiteral("8001"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Sample data folder."), QStringLiteral("DIR"), QStringLiteral(TAVRIN_STANDIN_DATA_DIR));
    parser.addOptions({portOption, portFileOption, apiPortOption, dataOption});
    parser.process(application);

    SampleService sample(parser.value(dataOption));
    StandinService service;
    service.setLogging(true);
    if (!service.start(parser.value(portOption).toInt())) {
        std::fprintf(stderr, "cannot listen on port %s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    sample.install(service, service.baseUrl());

    StandinService api;
    api.setLogging(true);
    const int apiPort = parser.value(apiPortOption).toInt();
    if (apiPort > 0 && api.start(apiPort))
        sample.install(api, service.baseUrl());
    else if (apiPort > 0)
        std::fprintf(stderr, "port %d is busy: the vehicle query is not served\n", apiPort);

    if (parser.isSet(portFileOption)) {
        QSaveFile portFile(parser.value(portFileOption));
        if (portFile.open(QIODevice::WriteOnly)) {
            portFile.write(QByteArray::number(service.port()) + '\n');
            portFile.commit();
        }
    }
    std::printf("serving %s with the data in %s\n", qPrintable(service.baseUrl()),
                qPrintable(parser.value(dataOption)));
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!s_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    api.stop();
    service.stop();
    return 0;
}
