#pragma once
#include "platform/views/View.h"
#include "../views/private/ScrollContentView.h" // refused
