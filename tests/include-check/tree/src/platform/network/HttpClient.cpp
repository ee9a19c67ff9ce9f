#include "platform/network/HttpClient.h"
#include "platform/network/private/HttpFailure.h"
#include <platform/network/private/HttpExchange.h>
#include "platform/core/Settings.h"
#include <QString>
#include <memory>
