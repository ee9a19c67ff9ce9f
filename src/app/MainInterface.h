#pragma once

#include <memory>

class Window;

// The main interface: the window, one navigation stack, and the home menu at its root.
class MainInterface
{
public:
    static std::unique_ptr<Window> build();
};
