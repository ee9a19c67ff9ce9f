#pragma once

#include "common/ui/OptionPicker.h"
#include "common/ui/ServiceRequests.h"
#include "platform/views/Button.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class Label;

// What the three city-restriction tabs share: the table from the tab's interface file, the brown
// city button with its picker over the city table. Each kind of request is a RequestSeries that
// keeps the screen: only the latest of each kind lands.
class CityRestrictionViewController : public Screen, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    ~CityRestrictionViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Shows the city picker; a choice shows the city on the button and loads it, "Cancel" puts
    // the button and the code back to the first city without loading anything.
    void modifyCity();

    Button *cityButton() const { return cityBtn; }
    QString selectedCity() const { return citySel; }
    OptionPicker &picker() { return alert; }

protected:
    // The brown of the picker buttons.
    static const QColor ButtonBrown;

    CityRestrictionViewController(const QString &interfaceName, const QString &tableName, const QString &title);

    // The tab's table, from its interface file; null before the view loads.
    TableView *restrictionTable() const { return m_tableView; }

    // A brown picker button in the tab's layout, W·x/320 from the left edge, W·100/320 wide. The
    // screen owns it; it stands in the section header while one is shown.
    Button *makeButton(const QString &objectName, double x320, const QString &title);
    // A length of the 320-point layout scaled to the main screen's width.
    static double scaled(double length320);

    // Loads the chosen city (citySel).
    virtual void initData() = 0;

    // A request of one of the tab's kinds: its address goes to the log, it keeps the screen, and
    // only the latest of its series lands.
    template <typename Reply>
    void sendLatest(RequestSeries &series, const QByteArray &address, ServiceReplyReader<Reply> reader,
                    std::type_identity_t<ServiceReplyCompletion<Reply>> completion)
    {
        logAddress(address);
        sendServiceRequest<Reply>(*this, RequestLifetime::KeepsScreen, address, std::move(reader),
                                  std::move(completion), &series);
    }

    // Section header and footer views are made afresh each time the table asks; the table owns
    // them and drops the one it replaces (the buttons have moved on to the new one by then).
    static QWidget *sectionView(const QRect &frame);
    // A centred label of the section header or footer in the tabs' 12-point text.
    static Label *sectionLabel(QWidget *parent, const QString &objectName, const QRect &frame, const QString &text);

    QString citySel;
    QStringList cityName;
    QStringList cityNum;
    QPointer<Button> cityBtn;
    // After the lists it reads.
    OptionPicker alert;

private:
    static void logAddress(const QByteArray &address);

    QString m_interfaceName;
    QString m_tableName;
    QPointer<TableView> m_tableView;
    QPointer<QWidget> m_interface;
    QList<QPointer<Button>> m_buttons;
};
