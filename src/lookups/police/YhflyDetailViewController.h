#pragma once

#include "lookups/police/MessageDetailViewController.h"

// A message opened from the answered list.
class YhflyDetailViewController : public MessageDetailViewController
{
    Q_OBJECT
public:
    YhflyDetailViewController();
};
