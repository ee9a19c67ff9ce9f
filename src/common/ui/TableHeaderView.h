#pragma once

#include "common/ui/InterfaceView.h"
#include "platform/views/Label.h"

class ActivityIndicator;

// The pull-to-refresh header of the paging lists, from the interface file "TableHeaderView".
class TableHeaderView : public InterfaceView
{
    Q_OBJECT
public:
    explicit TableHeaderView(QWidget *parent = nullptr);

    Label *title = nullptr;
    ActivityIndicator *activityIndicator = nullptr;
};
