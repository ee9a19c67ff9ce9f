#pragma once

#include "common/ui/OptionPicker.h"
#include "platform/network/HttpRequest.h"
#include "platform/views/Button.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>

class Label;

// What the three city-restriction tabs share: the table from the tab's interface file, the brown
// city button with its picker over the city table, and requests of which only the latest of each
// kind lands (a reply to a choice the user has already replaced would show the wrong city).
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

    // Counts the requests of one kind; a reply lands only when its request is still the latest.
    struct RequestKind
    {
        int latest = 0;
    };
    // An asynchronous GET that holds this screen until its reply or failure has been handled. The
    // reader runs away from the main thread, so it must use nothing but the body; onReply gets
    // what it returned. A superseded request's reply and failure are both dropped: the user has
    // moved on.
    template <typename Reply>
    void read(RequestKind &kind, const QByteArray &address, std::function<Reply(const QByteArray &body)> reader,
              std::type_identity_t<std::function<void(Reply &&reply)>> onReply)
    {
        auto http = HttpRequest::create(address);
        const Latest latest = begin(kind, address);
        http->setReadCompletionBlock<Reply>(
            std::move(reader), [latest, onReply = std::move(onReply)](Reply &&reply) {
                if (latest.isLatest())
                    onReply(std::move(reply));
            });
        start(http, latest);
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
    // One request of a kind, and whether it is still the kind's latest. It holds the screen, and
    // with it the kind's count.
    struct Latest
    {
        std::shared_ptr<CityRestrictionViewController> self;
        int request = 0;
        const int *latest = nullptr;
        bool isLatest() const { return *latest == request; }
    };
    Latest begin(RequestKind &kind, const QByteArray &address);
    static void start(const std::shared_ptr<HttpRequest> &http, const Latest &latest);

    QString m_interfaceName;
    QString m_tableName;
    QPointer<TableView> m_tableView;
    QPointer<QWidget> m_interface;
    QList<QPointer<Button>> m_buttons;
};
