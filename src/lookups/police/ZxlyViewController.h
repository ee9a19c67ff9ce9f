#pragma once

#include "platform/navigation/Screen.h"
#include "platform/network/UrlConnectionDelegate.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <map>

class Button;
class TextView;

// The question form of police online: the question typed into askField is checked and posted
// with the phone number through the platform URL connection; an accepted question is confirmed.
class ZxlyViewController : public Screen, public UrlConnectionDelegate
{
    Q_OBJECT
public:
    ZxlyViewController();
    ~ZxlyViewController() override;

    void setPhoneNum(const QString &phone) { phoneNum = phone; }

    void loadView() override;
    void viewDidLoad() override;

    void sendAction();
    void handleSingleTap();
    void sendData();
    // True as soon as one UTF-16 unit lies outside ASCII.
    static bool have_zh_cn(const QString &text);
    void textFiledReturnEditing(TextView *sender);

    void didReceiveResponse(UrlConnection *connection) override;
    void didReceiveData(UrlConnection *connection, const QByteArray &data) override;
    void didFailWithError(UrlConnection *connection, const QString &description) override;
    void connectionDidFinishLoading(UrlConnection *connection) override;

    QPointer<TextView> askField;
    QString askDetail;
    QString phoneNum;
    QPointer<Button> sendBtn;
    // One reply buffer per connection in flight: a second send while the first is under way must
    // not mix its bytes into the first one's reply.
    std::map<const UrlConnection *, QByteArray> sendMultableData;
};
