#pragma once

#include "lookups/police/MessageListViewController.h"
#include "platform/network/HttpRequest.h"

#include <memory>

// The questions of the phone number still waiting for an answer. Its request reports to the
// screen as the request's delegate and is cancelled when the screen goes.
class WhflyViewController : public MessageListViewController, public HttpRequestDelegate
{
    Q_OBJECT
public:
    WhflyViewController();

    void initLy() override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

protected:
    std::shared_ptr<MessageDetailViewController> makeDetail() const override;

private:
    std::shared_ptr<HttpRequest> m_request;
};
