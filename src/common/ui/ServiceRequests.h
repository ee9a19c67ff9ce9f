#pragma once

#include "platform/network/HttpRequest.h"

#include <QByteArray>
#include <functional>
#include <type_traits>
#include <memory>

class Screen;

// An asynchronous GET of one of the service's addresses (as the endpoint builders give it) with
// the two callbacks form: the screen is held until the one result has run, so a late reply updates
// the screen even once it has left the stack; a failure shows the network failure alert.
void startServiceGet(std::shared_ptr<Screen> screen, const QByteArray &address,
                     std::function<void(const QByteArray &body)> completion);

// Starts a request whose callbacks are set, holding the screen until its one result has run; a
// failure shows the network failure alert.
void startHoldingScreen(const std::shared_ptr<HttpRequest> &request, std::shared_ptr<Screen> screen);

// The same for a body that costs to read (a long list): the reader runs away from the main thread,
// so it must use nothing but the body, and the completion gets what it returned, to move from.
template <typename Reply>
void startServiceRead(std::shared_ptr<Screen> screen, const QByteArray &address,
                      std::function<Reply(const QByteArray &body)> reader,
                      std::type_identity_t<std::function<void(Reply &&reply)>> completion)
{
    auto request = HttpRequest::create(address);
    request->setReadCompletionBlock<Reply>(std::move(reader), std::move(completion));
    startHoldingScreen(request, std::move(screen));
}
