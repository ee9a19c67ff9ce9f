#pragma once

#include "platform/navigation/Screen.h"
#include "platform/network/HttpRequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// How a screen talks to the service: sendServiceRequest, one call that says what keeps the request
// alive. A screen builds the address with Endpoints, reads the reply with its typed reader (see
// common/service/readers) and shows what the reader made of it:
//
//     sendServiceRequest<PictureListReply>(*this, RequestLifetime::KeepsScreen, Endpoints::getPic(),
//                                          &PictureListReply::read,
//                                          [this](PictureListReply &&reply) { showTitles(reply); });
//
// Exactly one of two things follows, on the main thread: the completion with the reader's value,
// or, for a failed transfer, the network failure alert with the client's text. Nothing is retried.
//
// Two transports stand beside this call because the service's conventions ask for them: the
// question form and the airport bus groups go through a URL connection, which keeps its screen
// until it ends (as KeepsScreen); the banner reads its slide list synchronously and its images
// through its own cache, the images ending with the banner (as EndsWithScreen).

// What keeps a request alive, and so whether its reply can outlive the screen's place on the stack.
enum class RequestLifetime {
    // The request holds the screen until its reply or failure has been handled: a late reply
    // updates the screen after it has left the stack, and a failure still shows its alert.
    KeepsScreen,
    // The request is the screen's: when the screen goes first the request is cancelled, and
    // neither its reply nor its failure reaches anything.
    EndsWithScreen,
};

// What is sent: a GET of an address as Endpoints gives it (already encoded), or a form POST of
// fields in the order given (URL-encoded by the client).
struct ServiceRequest
{
    ServiceRequest(QByteArray encodedAddress) : address(std::move(encodedAddress)) {}
    static ServiceRequest formPost(QByteArray encodedAddress, QList<QPair<QString, QString>> fields);

    QByteArray address;
    QList<QPair<QString, QString>> formFields;
};

// Requests of which only the latest lands: the reply and the failure of one sent before the
// series' latest are dropped (a reply to a choice the user has already replaced would show the
// wrong city). A screen keeps one per kind of request, as a member.
class RequestSeries
{
public:
    // Counts a new request as the latest and says how to tell later whether it still is.
    std::function<bool()> next();
    // No request sent so far lands any more.
    void dropPending() { ++*m_latest; }

private:
    // Shared with its requests' checks, which may run after the series has gone.
    std::shared_ptr<quint64> m_latest = std::make_shared<quint64>(0);
};

template <typename Reply>
using ServiceReplyReader = std::function<Reply(const QByteArray &body)>;
template <typename Reply>
using ServiceReplyCompletion = std::function<void(Reply &&reply)>;

namespace ServiceRequests {
std::shared_ptr<HttpRequest> create(const ServiceRequest &request);
// Gives the request its failure policy and its lifetime, and starts it.
void start(const std::shared_ptr<HttpRequest> &request, Screen &screen, RequestLifetime lifetime,
           std::function<bool()> stillLatest);
}

// Sends one request for the screen. The reader runs away from the main thread as the body arrives
// (a long list costs nothing there), so it must use nothing but the body; the completion, on the
// main thread, gets what it returned to move from. With a series, only its latest request lands.
template <typename Reply>
void sendServiceRequest(Screen &screen, RequestLifetime lifetime, const ServiceRequest &request,
                        ServiceReplyReader<Reply> reader,
                        std::type_identity_t<ServiceReplyCompletion<Reply>> completion,
                        RequestSeries *series = nullptr)
{
    const auto http = ServiceRequests::create(request);
    std::function<bool()> stillLatest = series ? series->next() : nullptr;
    if (stillLatest) {
        completion = [stillLatest, completion = std::move(completion)](Reply &&reply) {
            if (stillLatest())
                completion(std::move(reply));
        };
    }
    http->setReadCompletionBlock<Reply>(std::move(reader), std::move(completion));
    ServiceRequests::start(http, screen, lifetime, std::move(stillLatest));
}
