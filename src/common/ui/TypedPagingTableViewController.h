#pragma once

#include "common/ui/PagingTableViewController.h"
#include "platform/network/HttpRequest.h"

#include <QByteArray>
#include <functional>

// A paging list whose replies are read into a Reply: the reading happens away from the main
// thread, and the screen gets the Reply itself.
template <typename Reply>
class TypedPagingTableViewController : public PagingTableViewController
{
protected:
    // How a reply's body is read. The reader runs away from the main thread, as the body arrives:
    // it must use nothing of the screen, only the body.
    virtual std::function<Reply(const QByteArray &body)> replyReader() const = 0;
    // Applies a read reply's rows and cursors, taking what it keeps from the reply; the table, the
    // states and the cap follow by themselves.
    virtual void applyReply(ListRequest kind, Reply &&reply) = 0;

    // An asynchronous GET of an encoded address (see Endpoints) that holds this screen until it ends.
    void sendListRequest(ListRequest kind, const QByteArray &address)
    {
        auto request = HttpRequest::create(address);
        auto self = this->template sharedSelf<TypedPagingTableViewController>();
        request->setReadCompletionBlock<Reply>(replyReader(), [self, kind](Reply &&reply) {
            self->applyReply(kind, std::move(reply));
            self->replyApplied(kind);
        });
        this->startListRequest(request);
    }
};
