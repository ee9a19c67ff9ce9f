/*
 * Builds the pull-to-refresh header from its interface file and picks out its title label and
 * activity indicator.
 */
#include "common/TableHeaderView.h"

#include <QLabel>

TableHeaderView::TableHeaderView(QWidget *parent)
    : InterfaceView(QStringLiteral("TableHeaderView"), parent)
{
    title = outlet<QLabel>(QStringLiteral("title"));
    activityIndicator = activityIndicatorNamed(QStringLiteral("activityIndicator"));
}
