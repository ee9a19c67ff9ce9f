/*
 * Pushes the next screen, animated, when the current screen has a navigation controller, then
 * gives the current screen a back item with an empty title. A null current or next screen does
 * nothing.
 */
#include "common/ui/PushWithEmptyBackTitle.h"

#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"

void pushWithEmptyBackTitle(Screen *current, std::shared_ptr<Screen> next)
{
    if (!current || !next)
        return;
    if (NavigationController *navigation = current->navigationController())
        navigation->pushViewController(std::move(next), true);
    // The back item is set even when there is no navigation controller to push on.
    current->navigationItem()->setBackBarButtonItem(new BarButtonItem(QString()));
}
