#pragma once

#include "lookups/police/MessageDetailViewController.h"

// A message opened from the unanswered list.
class WhflyDetailViewController : public MessageDetailViewController
{
    Q_OBJECT
public:
    WhflyDetailViewController();
};
