#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read only once. Qt's HTTP stack sends a request again by
// itself when its connection closes before the reply comes (a kept-alive connection the service
// dropped, a service that fails as it reads); it can do so only by rewinding the body, and this
// body cannot be rewound, so the request ends as failed instead. The service must never get a
// request twice: a question would be stored twice, and a user would wait twice for a failure. A
// redirection that keeps the method (307, 308) would need the body again, and Qt 6.4 may then
// send the first request again on the same connection as well, so such a request fails too.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray data, QObject *parent);

    bool isSequential() const override { return true; }
    bool reset() override;
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};
