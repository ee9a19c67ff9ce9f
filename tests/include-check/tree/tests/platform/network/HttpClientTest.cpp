#include "platform/network/HttpClient.h"
#include "platform/network/private/HttpFailure.h"
#include <platform/network/private/HttpExchange.h>
