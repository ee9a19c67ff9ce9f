#pragma once

#include "platform/navigation/TabBarController.h"

// The city restrictions: the tail numbers, the roads and the vehicle types as three tabs, each
// loading its city the first time its tab is shown.
class CsxxViewController : public TabBarController
{
    Q_OBJECT
public:
    void viewDidLoad() override;
};
