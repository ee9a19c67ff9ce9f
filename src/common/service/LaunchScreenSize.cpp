/*
 * Keeps the launch screen size in two statics that record overwrites; both getters return 0 until
 * record has run.
 */
#include "common/service/LaunchScreenSize.h"

double LaunchScreenSize::s_screenWidth = 0;
double LaunchScreenSize::s_screenHeight = 0;

double LaunchScreenSize::screenWidth()
{
    return s_screenWidth;
}

double LaunchScreenSize::screenHeight()
{
    return s_screenHeight;
}

void LaunchScreenSize::record(double width, double height)
{
    s_screenWidth = width;
    s_screenHeight = height;
}
