/*
 * Starts asynchronous GETs whose callbacks capture the screen, so the screen stays alive while the
 * request holds them. Both entry points create the request, set their completion, then share one
 * failure handler that shows the alert and starts the request.
 */
#include "common/ServiceGet.h"

#include "common/NetworkFailureAlert.h"
#include "platform/HttpRequest.h"
#include "platform/Screen.h"

namespace {
void startWithFailureAlert(const std::shared_ptr<HttpRequest> &request, std::shared_ptr<Screen> screen)
{
    // Every failure shows the alert with the error's description. The captured screen copy is not
    // used, only kept alive.
    request->setFailedBlock([screen](const HttpError &error) {
        showNetworkFailureAlert(error.localizedDescription);
    });
    request->startAsynchronous();
}
}

void startServiceGet(std::shared_ptr<Screen> screen, const QByteArray &address,
                     std::function<void(const QByteArray &body)> completion)
{
    auto request = HttpRequest::create(address);
    // The screen is captured only to keep it alive; completion gets the raw body.
    request->setCompletionBlock([screen, completion = std::move(completion)](const QByteArray &body) {
        completion(body);
    });
    startWithFailureAlert(request, std::move(screen));
}

void startServiceRead(std::shared_ptr<Screen> screen, const QByteArray &address,
                      std::function<std::any(const QByteArray &body)> reader,
                      std::function<void(const std::any &reply)> completion)
{
    auto request = HttpRequest::create(address);
    // The reader's result is passed on as std::any, so completion must cast it back to the type
    // that reader returned.
    request->setReadCompletionBlock(std::move(reader),
                                    [screen, completion = std::move(completion)](const std::any &reply) {
                                        completion(reply);
                                    });
    startWithFailureAlert(request, std::move(screen));
}
