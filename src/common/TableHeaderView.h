#pragma once

#include "common/InterfaceView.h"

class ActivityIndicator;
class QLabel;

// The pull-to-refresh header of the paging lists, from the interface file "TableHeaderView".
class TableHeaderView : public InterfaceView
{
    Q_OBJECT
public:
    explicit TableHeaderView(QWidget *parent = nullptr);

    QLabel *title = nullptr;
    ActivityIndicator *activityIndicator = nullptr;
};
