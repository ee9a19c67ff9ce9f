#pragma once

#include "common/ui/InterfaceTableScreen.h"
#include "common/service/readers/MessageListReply.h"
#include "common/ui/ServiceRequests.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class MessageDetailViewController;

// What the two police-online message lists share: the tab's title and image, one load for the
// phone number when the tab is first shown, a row per message ("text\ntime", or "无信息" without
// data) and the message's detail pushed for a tapped row.
class MessageListViewController : public InterfaceTableScreen
{
    Q_OBJECT
public:
    ~MessageListViewController() override;

    QString phoneNum() const { return m_phoneNum; }
    void setPhoneNum(const QString &phone) { m_phoneNum = phone; }

    void viewDidLoad() override;
    // Starts the one request of the list.
    virtual void initLy() = 0;

    TableView *lyTableView() const { return mainMenu(); }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    QStringList items;
    // The messages of the last reply with data, row for row with items.
    QList<MessageItem> whflyName;

protected:
    MessageListViewController(const QString &interfaceName, const QString &title, const QString &tabImage);

    // Asks for the list; its reply, read by read away from the main thread, is shown here.
    void requestMessages(RequestLifetime lifetime, const QByteArray &address,
                         MessageListReply (*read)(const QByteArray &body));
    virtual std::shared_ptr<MessageDetailViewController> makeDetail() const = 0;

private:
    // A reply made ready to show away from the main thread: its messages, their rows and log lines.
    struct Messages
    {
        bool hasData = false;
        QList<MessageItem> messages;
        QStringList rows;
        QStringList logLines;
    };
    static Messages readyToShow(MessageListReply &&reply);
    void showMessages(Messages &&messages);

    QString m_phoneNum;
};
