#pragma once

#include "lookups/police/MessageListViewController.h"

// The answered questions of the phone number. Its request holds the screen through its callbacks
// until they have run.
class YhflyViewController : public MessageListViewController
{
    Q_OBJECT
public:
    YhflyViewController();

    void initLy() override;

protected:
    std::shared_ptr<MessageDetailViewController> makeDetail() const override;
};
