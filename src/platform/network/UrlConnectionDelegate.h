#pragma once

#include <QByteArray>
#include <QString>

class UrlConnection;

// Receives a URL connection's events on the main thread: the response, the body in one or more
// pieces, then either the failure (its description) or the end.
class UrlConnectionDelegate
{
public:
    virtual ~UrlConnectionDelegate() = default;
    virtual void didReceiveResponse(UrlConnection *connection) = 0;
    virtual void didReceiveData(UrlConnection *connection, const QByteArray &data) = 0;
    virtual void didFailWithError(UrlConnection *connection, const QString &description) = 0;
    virtual void connectionDidFinishLoading(UrlConnection *connection) = 0;
};
