#pragma once

// The screen's size in points as recorded at launch. Layouts that are computed from the screen
// rather than from their own view read these; they keep their launch values for the whole run.
class LaunchScreenSize
{
public:
    // 0 until launch has recorded them.
    static double screenWidth();
    static double screenHeight();

    static void record(double width, double height);

private:
    static double s_screenWidth;
    static double s_screenHeight;
};
