/*
 * Once the view has loaded, fills this tab bar with three screens in order: XxwhViewController,
 * XxdlViewController and XxcxViewController.
 */
#include "info/CsxxViewController.h"

#include "info/XxcxViewController.h"
#include "info/XxdlViewController.h"
#include "info/XxwhViewController.h"

void CsxxViewController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    setViewControllers({std::make_shared<XxwhViewController>(), std::make_shared<XxdlViewController>(),
                        std::make_shared<XxcxViewController>()});
}
