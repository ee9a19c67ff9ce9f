#pragma once

#include "common/ui/InterfaceTableScreen.h"
#include "platform/network/UrlConnectionDelegate.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <optional>

class UrlConnection;

// The airport bus groups, fetched through the platform URL connection and listed last group
// first; a group opens its lines.
class FindBusViewController : public InterfaceTableScreen, public UrlConnectionDelegate
{
    Q_OBJECT
public:
    FindBusViewController();
    ~FindBusViewController() override;

    void viewDidLoad() override;
    void initJcbs();

    // URL connection delegate.
    void didReceiveResponse(UrlConnection *connection) override;
    void didReceiveData(UrlConnection *connection, const QByteArray &data) override;
    void didFailWithError(UrlConnection *connection, const QString &description) override;
    void connectionDidFinishLoading(UrlConnection *connection) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    QStringList items;
    QStringList typeids;
    std::optional<QByteArray> receiveData;

private:
    // A groups reply as read away from the main thread: what the lists take over, and the lines
    // the screen logs.
    struct Groups
    {
        bool hasData = false;
        QStringList names;
        QStringList typeIds;
        QStringList logLines;
    };
    static Groups readGroups(const QByteArray &body);
    void showGroups(Groups &&groups);

    // The index into items shown by a row: the last group comes first.
    qsizetype itemIndexForRow(int row) const;
};
