#include "platform/lists/../../platform/navigation/Screen.h" // refused
