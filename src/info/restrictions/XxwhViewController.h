#pragma once

#include "info/restrictions/CityRestrictionViewController.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

struct WeihaoReply;

// The restricted tail numbers of a city: today's in the one row, today's and the next two days'
// in the footer.
class XxwhViewController : public CityRestrictionViewController
{
    Q_OBJECT
public:
    XxwhViewController();

    void viewDidLoad() override;

    void initData() override;
    // The date key ("yyyy-MM-dd") of today plus the offset in days.
    QString getDate(int offset) const;

    TableView *xxwhTableView() const { return restrictionTable(); }
    const QStringList &dayTexts() const { return items; }

    // Where "today" comes from; the device's clock unless set.
    void setClock(std::function<QDateTime()> now);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;

private:
    void showReply(const WeihaoReply &reply);
    // The tabs' section label in the buttons' brown.
    static Label *brownLabel(QWidget *parent, const QString &objectName, const QRect &frame, const QString &text);

    QStringList items;
    RequestSeries m_weihao;
    std::function<QDateTime()> m_now;
};
