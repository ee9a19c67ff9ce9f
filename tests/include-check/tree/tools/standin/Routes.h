#pragma once
#include "../../src/platform/core/Settings.h" // refused
#include "Routes.h"
