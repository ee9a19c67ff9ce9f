/*
 * Starts an Xvfb server in the constructor and reads the display number it writes to its standard
 * output. The destructor stops the server, and environment() points a child process at that
 * display. If Xvfb is missing, fails to start within 10 seconds or writes no number, the display
 * name stays empty.
 */
#include "support/VirtualDisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>

VirtualDisplay::VirtualDisplay()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        return;
    // The server picks a free display itself and writes its number on the descriptor given.
    m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000))
        return;
    QByteArray written;
    QElapsedTimer waited;
    waited.start();
    // The loop reads until a newline arrives, 30 seconds pass, or the server exits, waiting up to
    // a second for each read.
    while (!written.contains('\n') && waited.elapsed() < 30000 && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(1000);
        written += m_server.readAllStandardOutput();
    }
    bool isNumber = false;
    // For example, output "99\n" trims to 99 and gives ":99"; text that is not a number leaves the
    // display empty.
    const int number = written.trimmed().toInt(&isNumber);
    if (isNumber)
        m_display = QStringLiteral(":%1").arg(number);
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // The server is asked to terminate first and is killed only if it has not finished after 10
    // seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
    m_server.waitForFinished(10000);
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    return environment;
}
