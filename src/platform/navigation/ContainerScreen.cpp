/*
 * Forwards each appearance callback to whichever child visibleChild returns at that moment, and
 * records from will-appear until did-disappear that the container itself is shown.
 */
#include "platform/navigation/ContainerScreen.h"

void ContainerScreen::viewWillAppear(bool animated)
{
    m_shown = true;
    if (auto child = visibleChild())
        child->viewWillAppear(animated);
}

void ContainerScreen::viewDidAppear(bool animated)
{
    if (auto child = visibleChild())
        child->viewDidAppear(animated);
}

void ContainerScreen::viewWillDisappear(bool animated)
{
    if (auto child = visibleChild())
        child->viewWillDisappear(animated);
}

void ContainerScreen::viewDidDisappear(bool animated)
{
    m_shown = false;
    if (auto child = visibleChild())
        child->viewDidDisappear(animated);
}

bool ContainerScreen::isShown() const
{
    // A loaded view is also required, so a container whose view widget has since been deleted
    // reports false.
    return m_shown && isViewLoaded();
}
