#include "platform/lists/TableView.h"
#include "platform/lists/../navigation/PhoneDisplay.h" // refused
#include <platform/network/private/HttpFailure.h> // refused
#include "platform/network/private/HttpFailure.h" // refused
#include "../navigation/PhoneDisplay.h" // refused
#include "./TableView.h" // refused
#include <platform/lists/./TableView.h> // refused
  #  include   "platform/views/ScrollView.h"
  #  include   <platform/views/../navigation/Screen.h> // refused
#include "platform/views/ScrollView.h" // a comment naming "../" and private/ is no include of them
// #include "../navigation/Screen.h" is a comment, not an include
#include "../navigation/PhoneDisplay.h" // refused
