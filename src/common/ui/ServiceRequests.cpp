#include "common/ui/ServiceRequests.h"

#include "common/ui/NetworkFailureAlert.h"
#include "platform/network/HttpRequest.h"
#include "platform/navigation/Screen.h"

void startHoldingScreen(const std::shared_ptr<HttpRequest> &request, std::shared_ptr<Screen> screen)
{
    request->setFailedBlock([screen](const HttpError &error) {
        showNetworkFailureAlert(error.localizedDescription);
    });
    request->startAsynchronous();
}

void startServiceGet(std::shared_ptr<Screen> screen, const QByteArray &address,
                     std::function<void(const QByteArray &body)> completion)
{
    auto request = HttpRequest::create(address);
    request->setCompletionBlock([screen, completion = std::move(completion)](const QByteArray &body) {
        completion(body);
    });
    startHoldingScreen(request, std::move(screen));
}
