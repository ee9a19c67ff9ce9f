#include "common/ui/ServiceRequests.h"

#include "common/ui/NetworkFailureAlert.h"

ServiceRequest ServiceRequest::formPost(QByteArray encodedAddress, QList<QPair<QString, QString>> fields)
{
    ServiceRequest request(std::move(encodedAddress));
    request.formFields = std::move(fields);
    return request;
}

std::function<bool()> RequestSeries::next()
{
    return [latest = m_latest, request = ++*m_latest] { return *latest == request; };
}

namespace ServiceRequests {

std::shared_ptr<HttpRequest> create(const ServiceRequest &request)
{
    auto http = HttpRequest::create(request.address);
    for (const auto &[key, value] : request.formFields)
        http->addPostValue(key, value);
    return http;
}

void start(const std::shared_ptr<HttpRequest> &request, Screen &screen, RequestLifetime lifetime,
           std::function<bool()> stillLatest)
{
    // The failure callback is the one that holds the screen: the client keeps it, and with it the
    // screen, until the request has ended one way or the other.
    std::shared_ptr<Screen> held;
    if (lifetime == RequestLifetime::KeepsScreen)
        held = screen.shared_from_this();
    else
        request->setContext(&screen);
    request->setFailedBlock([held = std::move(held), stillLatest = std::move(stillLatest)](const HttpError &error) {
        if (!stillLatest || stillLatest())
            showNetworkFailureAlert(error.localizedDescription);
    });
    request->startAsynchronous();
}

}
