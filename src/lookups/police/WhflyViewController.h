#pragma once

#include "lookups/police/MessageListViewController.h"

// The questions of the phone number still waiting for an answer. Its request ends with the
// screen: nothing of it reaches a list that has gone.
class WhflyViewController : public MessageListViewController
{
    Q_OBJECT
public:
    WhflyViewController();

    void initLy() override;

protected:
    std::shared_ptr<MessageDetailViewController> makeDetail() const override;
};
