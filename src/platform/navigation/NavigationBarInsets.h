#pragma once

class Screen;
class ScrollView;

// The screens' frames are given for a view that starts at the top of the window, under a
// translucent navigation bar that lies over its top. An opaque bar pushes the view below it
// instead: then the view starts by the bar's height lower, and is as much shorter.

// The height of the opaque navigation bar above the screen's view; 0 under a translucent bar or
// without one.
int opaqueNavigationBarHeight(Screen *screen);

// The height of the translucent navigation bar lying over the top of the screen's view; 0 under
// an opaque bar or without one. What fills the view starts this far down.
int translucentNavigationBarHeight(Screen *screen);

// A scroll view that fills its screen starts its content below a translucent navigation bar,
// which lies over the top of the screen's view; under an opaque bar it starts at the top.
void insetBelowNavigationBar(Screen *screen, ScrollView *scrollView);

// Subviews placed at fixed frames for a view under the bar keep their places in the window under
// an opaque bar: they move up by its height (and back should the bar turn translucent again).
void keepFramesInPlaceUnderNavigationBar(Screen *screen);
