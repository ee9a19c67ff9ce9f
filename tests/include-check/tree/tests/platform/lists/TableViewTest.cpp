#include "platform/lists/TableView.h"
#include <platform/network/private/HttpExchange.h> // refused
