#pragma once

#include "common/ui/InterfaceView.h"
#include "platform/views/Label.h"

class ActivityIndicator;

// The load-more footer of the paging lists, from the interface file "TableFooterView". Its info
// label, hidden at first, tells that nothing more can be loaded.
class TableFooterView : public InterfaceView
{
    Q_OBJECT
public:
    explicit TableFooterView(QWidget *parent = nullptr);

    ActivityIndicator *activityIndicator = nullptr;
    Label *infoLabel = nullptr;
};
