#pragma once

class Screen;
class ScrollView;

// A scroll view that fills its screen starts its content below a translucent navigation bar,
// which lies over the top of the screen's view; under an opaque bar it starts at the top.
void insetBelowNavigationBar(Screen *screen, ScrollView *scrollView);
