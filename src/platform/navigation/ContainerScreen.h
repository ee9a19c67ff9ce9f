#pragma once

#include "platform/navigation/Screen.h"

#include <memory>

// A screen that shows one of its child screens at a time (the navigation stack's top, the selected
// tab) and passes its own appearance on to that child.
class ContainerScreen : public Screen
{
    Q_OBJECT
public:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    virtual std::shared_ptr<Screen> visibleChild() const = 0;
    // Whether the container itself is on screen, so a child it switches to should appear too.
    bool isShown() const;

private:
    bool m_shown = false;
};
