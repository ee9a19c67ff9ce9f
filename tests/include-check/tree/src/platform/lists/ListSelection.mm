#include "platform/network/private/HttpExchange.h" // refused
