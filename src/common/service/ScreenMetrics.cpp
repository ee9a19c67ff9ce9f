/*
 * Holds a screen size in two statics set by record; both getters return 0 until record is first
 * called.
 */
#include "common/service/ScreenMetrics.h"

double ScreenMetrics::s_screenWidth = 0;
double ScreenMetrics::s_screenHeight = 0;

double ScreenMetrics::screenWidth()
{
    return s_screenWidth;
}

double ScreenMetrics::screenHeight()
{
    return s_screenHeight;
}

void ScreenMetrics::record(double width, double height)
{
    s_screenWidth = width;
    s_screenHeight = height;
}
