#pragma once

#include "info/news/NewsTableViewController.h"

#include <QString>

class CityPanel;
struct CityEntry;

// The travel reference: the service's travel-reference articles of one city, paged by entry id,
// with a panel of city buttons behind the right bar button "城市".
class CxckTableViewController : public NewsTableViewController
{
    Q_OBJECT
public:
    CxckTableViewController();
    ~CxckTableViewController() override;

    void viewDidLoad() override;

    void initCxck();

    // The city panel.
    void rightNavBtn();
    // The panel's buttons, one per city of the city table, each named after its menu operation.
    void initView();

protected:
    void sendFirstLoad() override;
    QByteArray contentAddress(std::optional<Endpoints::IdPage> page) const override;
    QString noDataText() const override;

private:
    void selectCity(const CityEntry &city);

    QString citySel;

    CityPanel *m_cityPanel = nullptr;
};
