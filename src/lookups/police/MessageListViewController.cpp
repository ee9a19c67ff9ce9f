/*
 * Base for the police-online message lists. viewDidLoad registers the cell, empties items and
 * calls the subclass's initLy. initLy reaches requestMessages, whose reader turns the reply into a
 * Messages value with readyToShow. showMessages then stores the rows and reloads. A tapped row
 * pushes the subclass's detail screen with the matching stored message.
 */
#include "lookups/police/MessageListViewController.h"

#include "lookups/police/MessageDetailViewController.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/resources/Resources.h"
#include "platform/core/SystemLog.h"
#include "platform/navigation/TabBarItem.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
}

MessageListViewController::MessageListViewController(const QString &interfaceName, const QString &title,
                                                     const QString &tabImage)
    : InterfaceTableScreen(interfaceName, QStringLiteral("lyTableView"))
{
    // The same title goes to the screen and to its tab.
    setTitle(title);
    tabBarItem()->setTitle(title);
    tabBarItem()->setImage(Resources::image(tabImage));
}

MessageListViewController::~MessageListViewController() = default;

void MessageListViewController::viewDidLoad()
{
    InterfaceTableScreen::viewDidLoad();
    registerDefaultCell(kCellIdentifier);
    // The rows are emptied before the request, so the list shows nothing until the reply comes.
    items.clear();
    initLy();
}

void MessageListViewController::requestMessages(RequestLifetime lifetime, const QByteArray &address,
                                                MessageListReply (*read)(const QByteArray &body))
{
    sendServiceRequest<Messages>(
        *this, lifetime, address, [read](const QByteArray &body) { return readyToShow(read(body)); },
        [this](Messages &&messages) { showMessages(std::move(messages)); });
}

MessageListViewController::Messages MessageListViewController::readyToShow(MessageListReply &&reply)
{
    Messages ready;
    // Without data there is one row, no messages, no log lines, and hasData stays false.
    if (!reply.hasData()) {
        ready.rows.append(QStringLiteral("无信息"));
        return ready;
    }
    ready.rows.reserve(reply.messages.size());
    ready.logLines.reserve(reply.messages.size());
    for (const MessageItem &message : std::as_const(reply.messages)) {
        // Each log line holds the customer number, the text and the time on separate lines.
        ready.logLines.append(QStringLiteral("%1\n%2\n%3").arg(message.guestid, message.text, message.time));
        ready.rows.append(message.text + QLatin1Char('\n') + message.time);
    }
    ready.hasData = true;
    ready.messages = std::move(reply.messages);
    return ready;
}

void MessageListViewController::showMessages(Messages &&messages)
{
    // A reply without data keeps the messages of the last one with data, as it always has.
    if (messages.hasData)
        whflyName = std::move(messages.messages);
    SystemLog::write(messages.logLines);
    // The rows are always replaced, so a no-data reply shows its single row even while whflyName
    // keeps older messages.
    items = std::move(messages.rows);
    if (lyTableView())
        lyTableView()->reloadData();
}

int MessageListViewController::numberOfRowsInSection(TableView *, int)
{
    // A single list, so the section is ignored.
    return int(items.size());
}

TableViewCell *MessageListViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A row past the items gets empty text instead of failing.
    cell->textLabel()->setText(indexPath.row < items.size() ? items.at(indexPath.row) : QString());
    return cell;
}

void MessageListViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= items.size())
        return;
    // The no-data row opens an empty message.
    Reply message;
    // A row with a stored message at the same index fills the detail from its customer number,
    // text and time.
    if (indexPath.row < whflyName.size()) {
        const MessageItem &item = whflyName.at(indexPath.row);
        message = {item.guestid, item.text, item.time};
    }
    // The subclass picks the detail screen, and with it the time caption.
    std::shared_ptr<MessageDetailViewController> detail = makeDetail();
    detail->setReply(message);
    // Without a navigation controller the tap does nothing more.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
}
