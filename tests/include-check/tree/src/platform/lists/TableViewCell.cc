#include "platform/lists/TableViewCell.hpp"
#include <platform/navigation/private/NavigationTitleLabel.h> // refused
