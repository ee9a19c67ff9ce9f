/*
 * Builds the pull-to-refresh header from its interface file and finds its title label and activity
 * indicator outlets.
 */
#include "common/ui/TableHeaderView.h"

#include "platform/views/ActivityIndicator.h"

TableHeaderView::TableHeaderView(QWidget *parent)
    : InterfaceView(QStringLiteral("TableHeaderView"), parent)
{
    title = outlet<Label>(QStringLiteral("title"));
    activityIndicator = outlet<ActivityIndicator>(QStringLiteral("activityIndicator"));
}
