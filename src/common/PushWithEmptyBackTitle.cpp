/*
 * Pushes the next screen and gives the current screen an untitled back item.
 */
#include "PushWithEmptyBackTitle.h"

#include "platform/BarButtonItem.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"

void pushWithEmptyBackTitle(Screen *current, std::shared_ptr<Screen> next)
{
    // A null current or next screen does nothing at all.
    if (!current || !next)
        return;
    if (NavigationController *navigation = current->navigationController())
        navigation->pushViewController(std::move(next), true);
    // Set even when there is no navigation controller and nothing was pushed.
    current->navigationItem()->setBackBarButtonItem(new BarButtonItem(QString()));
}
