/*
 * Builds the paging list footer from its interface file. The info label starts hidden.
 */
#include "common/TableFooterView.h"

#include <QLabel>

TableFooterView::TableFooterView(QWidget *parent)
    : InterfaceView(QStringLiteral("TableFooterView"), parent)
{
    activityIndicator = activityIndicatorNamed(QStringLiteral("activityIndicator"));
    infoLabel = outlet<QLabel>(QStringLiteral("infoLabel"));
    if (infoLabel)
        infoLabel->hide();
}
