/*
 * Sets the top content inset of a scroll view from whether its screen's navigation bar is
 * translucent.
 */
#include "common/BarInset.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

#include <QMarginsF>

int opaqueNavigationBarHeight(Screen *screen)
{
    NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    // Gives NavigationBar::Height only for an opaque bar; a null screen, no navigation controller
    // or a translucent bar all give 0.
    return navigation && !navigation->navigationBar()->isTranslucent() ? NavigationBar::Height : 0;
}

void insetBelowNavigationBar(Screen *screen, ScrollView *scrollView)
{
    if (!screen || !scrollView)
        return;
    // True only with a navigation controller whose bar is translucent, since an opaque bar makes
    // the height nonzero. Only the top margin is replaced; the other three are kept.
    const bool underBar = screen->navigationController() && opaqueNavigationBarHeight(screen) == 0;
    QMarginsF inset = scrollView->contentInset();
    inset.setTop(underBar ? NavigationBar::Height : 0);
    scrollView->setContentInset(inset);
}
