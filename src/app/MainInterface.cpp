/*
 * Builds the titled main window with one navigation controller whose root is the home
 * ViewController; the caller owns the window and shows it.
 */
#include "app/MainInterface.h"

#include "home/ViewController.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/Window.h"

std::unique_ptr<Window> MainInterface::build()
{
    auto window = std::make_unique<Window>();
    window->setWindowTitle(QStringLiteral("Tavrin"));
    window->setRootViewController(std::make_shared<NavigationController>(std::make_shared<ViewController>()));
    return window;
}
