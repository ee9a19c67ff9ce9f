#pragma once

// The screen's size in points as launch recorded it. The few layouts that are computed from the
// launch values rather than from the screen's bounds read these; both are the phone's display as
// read at start, so the two always agree.
class LaunchScreenSize
{
public:
    // 0 until launch has recorded them.
    static double screenWidth();
    static double screenHeight();

    // Launch: from now on the size is the display's.
    static void record();

private:
    static bool s_recorded;
};
