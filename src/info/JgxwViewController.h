#pragma once

#include "info/NewsTableViewController.h"

// The traffic news: the service's newest traffic news first, paged by entry id.
class JgxwViewController : public NewsTableViewController
{
    Q_OBJECT
public:
    void initJgxw();

protected:
    void sendFirstLoad() override;
    QString contentAddress(Page page, qint32 cursorId) const override;
    QString noDataText() const override;
};
