#pragma once

#include <memory>

class Screen;

// Pushes the next screen (already titled and given its values) onto the current screen's
// navigation stack, animated; the current screen's back button item gets an empty title, so the
// next screen's back button shows only the chevron.
void pushWithEmptyBackTitle(Screen *current, std::shared_ptr<Screen> next);
