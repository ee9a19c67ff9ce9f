#pragma once

#include "info/news/NewsTableViewController.h"

// The traffic news: the service's newest traffic news first, paged by entry id.
class JgxwViewController : public NewsTableViewController
{
    Q_OBJECT
public:
    void initJgxw();

protected:
    void sendFirstLoad() override;
    QByteArray contentAddress(std::optional<Endpoints::IdPage> page) const override;
    QString noDataText() const override;
};
