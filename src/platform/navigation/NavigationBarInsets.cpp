/*
 * Turns the navigation bar's kind into offsets for one screen. The two height helpers give 64 or
 * 0, depending on translucency and on having a stack. One helper sets a scroll view's top inset.
 * The other shifts a view's direct subviews by the change since the last shift, which is recorded
 * on the view.
 */
#include "platform/navigation/NavigationBarInsets.h"

#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/ScrollView.h"

#include <QMarginsF>
#include <QWidget>

namespace {
// How far the view's subviews have been moved up so far.
constexpr char kMovedUpBy[] = "tavrinFramesMovedUpBy";
}

int opaqueNavigationBarHeight(Screen *screen)
{
    NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    return navigation && !navigation->navigationBar()->isTranslucent() ? NavigationBar::Height : 0;
}

int translucentNavigationBarHeight(Screen *screen)
{
    NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    return navigation && navigation->navigationBar()->isTranslucent() ? NavigationBar::Height : 0;
}

void insetBelowNavigationBar(Screen *screen, ScrollView *scrollView)
{
    if (!screen || !scrollView)
        return;
    QMarginsF inset = scrollView->contentInset();
    inset.setTop(translucentNavigationBarHeight(screen));
    scrollView->setContentInset(inset);
}

void keepFramesInPlaceUnderNavigationBar(Screen *screen)
{
    if (!screen || !screen->isViewLoaded())
        return;
    QWidget *view = screen->view();
    const int movedUpBy = opaqueNavigationBarHeight(screen);
    // Only the difference is applied, so repeated calls do nothing. Turning opaque moves the
    // subviews up 64. Turning back to translucent gives a change of -64, which moves them down
    // again.
    const int change = movedUpBy - view->property(kMovedUpBy).toInt();
    if (change == 0)
        return;
    for (QWidget *subview : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        subview->move(subview->x(), subview->y() - change);
    view->setProperty(kMovedUpBy, movedUpBy);
}
