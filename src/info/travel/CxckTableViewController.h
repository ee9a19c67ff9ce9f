#pragma once

#include "info/news/NewsTableViewController.h"

#include <QString>

class CityPanel;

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
    void initView();
    void sjzSelect();
    void tsSelect();
    void qhdSelect();
    void hdSelect();
    void xtSelect();
    void bdSelect();
    void zjkSelect();
    void cdSelect();
    void czSelect();
    void lfSelect();
    void hsSelect();

protected:
    void sendFirstLoad() override;
    QByteArray contentAddress(std::optional<Endpoints::IdPage> page) const override;
    QString noDataText() const override;

private:
    void selectCity(int position);

    QString citySel;

    CityPanel *m_cityPanel = nullptr;
};
