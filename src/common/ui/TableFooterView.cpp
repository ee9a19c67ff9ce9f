/*
 * Builds the load-more footer from its interface file and finds its indicator and label outlets;
 * the label starts hidden when present.
 */
#include "common/ui/TableFooterView.h"

#include "platform/views/ActivityIndicator.h"

TableFooterView::TableFooterView(QWidget *parent)
    : InterfaceView(QStringLiteral("TableFooterView"), parent)
{
    activityIndicator = outlet<ActivityIndicator>(QStringLiteral("activityIndicator"));
    infoLabel = outlet<Label>(QStringLiteral("infoLabel"));
    if (infoLabel)
        infoLabel->hide();
}
