#pragma once

#include <QByteArray>
#include <any>
#include <functional>
#include <memory>

class Screen;

// An asynchronous GET of one of the service's addresses (as the endpoint builders give it) with
// the two callbacks form: the screen is held until the one result has run, so a late reply updates
// the screen even once it has left the stack; a failure shows the network failure alert.
void startServiceGet(std::shared_ptr<Screen> screen, const QByteArray &address,
                     std::function<void(const QByteArray &body)> completion);

// The same for a body that costs to read (a long list): the reader runs away from the main thread,
// so it must use nothing but the body, and the completion gets what it returned.
void startServiceRead(std::shared_ptr<Screen> screen, const QByteArray &address,
                      std::function<std::any(const QByteArray &body)> reader,
                      std::function<void(const std::any &reply)> completion);
