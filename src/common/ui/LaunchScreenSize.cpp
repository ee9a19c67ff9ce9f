/*
 * Both sizes read 0 until record() sets the flag. After that, each call reads the display's bounds
 * again.
 */
#include "common/ui/LaunchScreenSize.h"

#include "platform/navigation/PhoneDisplay.h"

bool LaunchScreenSize::s_recorded = false;

double LaunchScreenSize::screenWidth()
{
    return s_recorded ? PhoneDisplay::bounds().width() : 0;
}

double LaunchScreenSize::screenHeight()
{
    return s_recorded ? PhoneDisplay::bounds().height() : 0;
}

void LaunchScreenSize::record()
{
    s_recorded = true;
}
