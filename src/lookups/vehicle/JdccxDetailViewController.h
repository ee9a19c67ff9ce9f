#pragma once

#include "lookups/vehicle/JdccxDetail.h"
#include "common/service/readers/VehicleQueryReply.h"
#include "lookups/vehicle/JdccxResult.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QStringList>

class TableView;

// The result of the motor-vehicle query: sends the signed query when its view loads and shows
// five sections of registration data, then one section per violation record.
class JdccxDetailViewController : public Screen,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    JdccxDetailViewController();

    void setJdccxDetail(const JdccxDetail &detail);
    const JdccxDetail &jdccxDetail() const { return m_jdccxDetail; }
    TableView *jdccxTableView() const { return m_jdccxTableView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Builds the signed query and sends it; it ends with the screen.
    void initData();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    // A reply's values as the lists below hold them, made away from the main thread.
    struct Records
    {
        VehicleQueryReply::Outcome outcome = VehicleQueryReply::Outcome::Nothing;
        std::optional<QString> msg;
        QStringList basic;
        bool wfxxEmptyText = false;
        // Parallel, one value per record.
        QStringList code;
        QStringList kffs;
        QStringList fkje;
        QStringList clbj;
        QStringList wfsj;
        QStringList cjjg;
        QStringList wfdz;
        QStringList wfxw;
        // The last record's.
        QString xzcf;
        QString cfcs;
    };
    static Records readRecords(const QByteArray &body);
    void showReply(Records &&records);
    void appendNoRecord();
    QString rowText(int record, int row) const;

    JdccxDetail m_jdccxDetail;
    TableView *m_jdccxTableView = nullptr;

    QStringList jdccxBasic;
    JdccxResult jdccxResult;
    QStringList codeArray;
    QStringList clbjArray;
    QStringList kffsArray;
    QStringList fkjeArray;
    QStringList wfsjArray;
    QStringList cjjgArray;
    QStringList wfdzArray;
    QStringList wfxwArray;
    QStringList titleArray;
    QStringList resultArray;
};
