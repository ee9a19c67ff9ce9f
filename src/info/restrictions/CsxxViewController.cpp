/*
 * Makes the three restriction screens when the view loads and gives them to the tab bar in the
 * order listed.
 */
#include "info/restrictions/CsxxViewController.h"

#include "info/restrictions/XxcxViewController.h"
#include "info/restrictions/XxdlViewController.h"
#include "info/restrictions/XxwhViewController.h"

void CsxxViewController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    setViewControllers({std::make_shared<XxwhViewController>(), std::make_shared<XxdlViewController>(),
                        std::make_shared<XxcxViewController>()});
}
