#pragma once

#include "platform/navigation/TableViewController.h"

#include <QStringList>
#include <memory>
#include <vector>

class POIViewController;

// The convenience-services menu: the nearby-place map (one screen kept for the menu's life and
// shown again on every visit), the airport buses and the highway service-area page.
class RootViewController : public TableViewController
{
    Q_OBJECT
public:
    RootViewController();
    ~RootViewController() override;

    void viewDidLoad() override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The kept map screen; none before the view has loaded.
    std::shared_ptr<POIViewController> mapScreen() const;

private:
    void openMap();

    QStringList m_demoNameArray;
    std::vector<std::shared_ptr<Screen>> m_viewControllerArray;
};
