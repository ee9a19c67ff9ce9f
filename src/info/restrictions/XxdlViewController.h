#pragma once

#include "common/service/readers/DaoluReply.h"
#include "info/restrictions/CityRestrictionViewController.h"

#include <QStringList>

// The restricted road sections of one district of a city, for one restriction type; the city,
// district and type are chosen with three brown buttons in the section header.
class XxdlViewController : public CityRestrictionViewController
{
    Q_OBJECT
public:
    XxdlViewController();

    void viewDidLoad() override;

    // A city's districts, then the roads of its first district.
    void initData() override;
    void getFieldFromCity();
    // The roads of the chosen district and type.
    void refreshFieldData();

    void modifyField();
    void modifyType();

    TableView *xxdlTableView() const { return restrictionTable(); }
    Button *fieldButton() const { return fieldBtn; }
    Button *typeButton() const { return typeBtn; }
    QString selectedField() const { return fieldSel; }
    QString selectedType() const { return typeSel; }
    const QStringList &roads() const { return items; }
    const QStringList &districtNames() const { return fieldsName; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;

private:
    void sendRoads(const QString &noDataText);
    // A city's districts, read away from the main thread.
    struct Districts
    {
        QStringList nums;
        QStringList names;
    };
    void showRoads(DaoluReply &&reply, const QString &noDataText);
    static Districts readDistricts(const QByteArray &body);
    void showDistricts(Districts &&districts);

    QStringList items;
    QStringList fieldsNum;
    QStringList fieldsName;
    QString fieldSel;
    QStringList typeName;
    QStringList typeNum;
    QString typeSel;
    QPointer<Button> fieldBtn;
    QPointer<Button> typeBtn;
    RequestSeries m_districts;
    RequestSeries m_roads;
    bool m_firstLoadSent = false;
    // A city choice asks for the roads once the new districts have arrived.
    bool m_roadsAfterDistricts = false;
};
