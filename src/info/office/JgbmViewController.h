#pragma once

#include "common/ui/OptionPicker.h"
#include "common/service/PageCursor.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/navigation/TableViewController.h"

#include <QJsonValue>
#include <QPointer>
#include <QStringList>

// The police phone directory: the offices of one city, a page at a time, with the city button in
// the section header and the page bar in the section footer. Requests are never cancelled: every
// reply that arrives is appended to the rows, in the order of arrival.
class JgbmViewController : public TableViewController
{
    Q_OBJECT
public:
    JgbmViewController();
    ~JgbmViewController() override;

    void viewDidLoad() override;

    void initJgbm();
    void modifyCity();
    void pageup();
    void pagedown();

    TableView *jgbmTableView() const { return tableView(); }
    Button *cityBtn() const { return m_cityBtn; }
    ListSelectionAlert *alert() const { return m_alert.alert(); }
    QString citySel() const { return m_citySel; }
    const PageCursor &pageCursor() const { return m_page; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;

    // "名称：…\n值班电话：…\n地址：…\n"; a missing field shows as "无".
    static QString rowText(const std::optional<QString> &name, const std::optional<QString> &zbdh,
                           const std::optional<QString> &address);

private:
    // A page read away from the main thread: its page count and its rows.
    struct Page
    {
        QJsonValue pagetotal;
        QStringList rows;
    };
    static Page readPage(const QByteArray &body);
    void showPage(Page &&page);
    void chooseCity(int row);
    void resetCity();
    void reloadTable();
    void buildPageBar();

    QStringList items;
    QString m_citySel;
    PageCursor m_page;
    const QStringList cityName;
    const QStringList cityNum;
    // After the lists it reads.
    OptionPicker m_alert;

    QPointer<Button> m_cityBtn;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_pageBar;
    QPointer<Button> m_pageUpButton;
    QPointer<Label> m_pageLabel;
    QPointer<Button> m_pageDownButton;
};
