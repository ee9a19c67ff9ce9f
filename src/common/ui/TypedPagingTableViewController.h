#pragma once

#include "common/ui/PagingTableViewController.h"
#include "common/ui/ServiceRequests.h"

#include <QByteArray>
#include <functional>

// A paging list whose replies are read into a Reply: the reading happens away from the main
// thread, and the screen gets the Reply itself.
template <typename Reply>
class TypedPagingTableViewController : public PagingTableViewController
{
protected:
    using PagingTableViewController::PagingTableViewController;

    // How a reply's body is read. The reader runs away from the main thread, as the body arrives:
    // it must use nothing of the screen, only the body.
    virtual std::function<Reply(const QByteArray &body)> replyReader() const = 0;
    // Applies a read reply's rows and cursors, taking what it keeps from the reply; the table, the
    // states and the cap follow by themselves.
    virtual void applyReply(ListRequest kind, Reply &&reply) = 0;

    // A list request keeps the screen until it ends. A failure changes nothing but the alert: a
    // pending refresh or load more stays pending until the screen goes.
    void sendListRequest(ListRequest kind, const QByteArray &address)
    {
        sendServiceRequest<Reply>(*this, RequestLifetime::KeepsScreen, address, replyReader(),
                                  [this, kind](Reply &&reply) {
                                      applyReply(kind, std::move(reply));
                                      replyApplied(kind);
                                  });
    }
};
