#include "platform/network/private/HttpExchange.h"
#include "platform/network/private/HttpFailure.h"
