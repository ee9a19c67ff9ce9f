#pragma once

#include "platform/navigation/TableViewController.h"

#include <QStringList>

// Named phone numbers, one section each; tapping a number hands it to the phone dialler.
class XcbjViewController : public TableViewController
{
    Q_OBJECT
public:
    XcbjViewController();

    QStringList phoneNum() const { return m_phoneNum; }
    void setPhoneNum(const QStringList &phoneNum);
    QStringList phoneName() const { return m_phoneName; }
    void setPhoneName(const QStringList &phoneName);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QStringList m_phoneNum;
    QStringList m_phoneName;
    // Taken from the handed lists when the view loads; all the screen shows and dials.
    QStringList dialNum;
    QStringList dialName;
};
