#include "common/BarInset.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

#include <QMarginsF>

void insetBelowNavigationBar(Screen *screen, ScrollView *scrollView)
{
    if (!screen || !scrollView)
        return;
    NavigationController *navigation = screen->navigationController();
    const bool underBar = navigation && navigation->navigationBar()->isTranslucent();
    QMarginsF inset = scrollView->contentInset();
    inset.setTop(underBar ? NavigationBar::Height : 0);
    scrollView->setContentInset(inset);
}
