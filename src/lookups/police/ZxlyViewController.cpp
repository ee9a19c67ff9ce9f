/*
 * Takes a typed question, checks it and posts it with the phone number as a URL-encoded form, then
 * confirms when the service accepts it. loadView takes askField from the interface file or builds
 * one holding the placeholder; viewDidLoad adds the send button and a tap that clears the
 * placeholder. sendAction runs the checks, sendData starts the connection, and the delegate
 * callbacks collect each connection's reply bytes in sendMultableData until it finishes or fails.
 */
#include "lookups/police/ZxlyViewController.h"

#include "common/service/Endpoints.h"
#include "common/ui/NetworkFailureAlert.h"
#include "common/service/readers/AskReply.h"
#include "platform/views/AlertView.h"
#include "platform/resources/Appearance.h"
#include "platform/views/Button.h"
#include "platform/resources/Resources.h"
#include "platform/core/FormUrlEncoding.h"
#include "platform/core/SystemLog.h"
#include "platform/navigation/TabBarItem.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/TextView.h"
#include "platform/network/UrlConnection.h"
#include "platform/views/ViewStyle.h"

#include <QUrl>

namespace {

// Also the field's starting text; handleSingleTap clears the field only while its text still
// equals this.
const QString kPlaceholder = QStringLiteral("不要超过300字");
// Fewest UTF-16 units a question may have: 9 units are refused, 10 pass.
constexpr qsizetype kMinimumLength = 10;
// Bytes reserved in each reply buffer when a response starts; a capacity only, so a longer reply
// still grows.
constexpr qsizetype kReceiveCapacity = 8000;

// Alert with a single OK button, shown and not kept; used for every failed check and for the
// confirmation.
void showNotice(const QString &title, const QString &message)
{
    auto *alert = new AlertView(title, message, {}, QStringLiteral("OK"));
    alert->show();
}

}

ZxlyViewController::ZxlyViewController()
{
    setTitle(QStringLiteral("在线留言"));
    tabBarItem()->setTitle(QStringLiteral("在线留言"));
    tabBarItem()->setImage(Resources::image(QStringLiteral("提问1.png")));
}

ZxlyViewController::~ZxlyViewController() = default;

void ZxlyViewController::loadView()
{
    QWidget *root = loadInterface(QStringLiteral("ZxlyViewController"));
    // askField is a QPointer, so it reads null once the text view is gone; every later use tests
    // it.
    askField = outlet<TextView>(QStringLiteral("askField"));
    if (!askField) {
        // The form still takes a question when its file did not load.
        askField = new TextView(QRect(20, 74, 280, 116), root);
        askField->setObjectName(QStringLiteral("askField"));
        askField->setFontSize(15);
        askField->setText(kPlaceholder);
    }
}

void ZxlyViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    ViewStyle::setBackgroundColor(view(), Appearance::lightGrey());

    sendBtn = new Button(QRect(240, 200, 60, 30), view());
    sendBtn->setObjectName(QStringLiteral("sendBtn"));
    sendBtn->setCornerRadius(5);
    sendBtn->setBackgroundColor(Qt::blue);
    sendBtn->setTitle(QStringLiteral("发送"));
    sendBtn->setTitleColor(Qt::white);
    // Each click runs the full checks in sendAction before anything is posted.
    connect(sendBtn, &QAbstractButton::clicked, this, [this] { sendAction(); });
    sendBtn->show();

    // Tapping the field clears the placeholder so the user starts from an empty text.
    auto *tap = new TapGestureRecognizer(askField);
    connect(tap, &TapGestureRecognizer::tapped, this, [this] { handleSingleTap(); });
}

void ZxlyViewController::handleSingleTap()
{
    // Clears only while the text is still the placeholder, so a typed question survives further
    // taps.
    if (askField && askField->text() == kPlaceholder)
        askField->setText(QString());
}

void ZxlyViewController::textFiledReturnEditing(TextView *sender)
{
    if (sender)
        sender->resignFirstResponder();
}

bool ZxlyViewController::have_zh_cn(const QString &text)
{
    // Checks each UTF-16 unit, so a character outside the BMP counts through its surrogates, both
    // above 127. Example: "abc中" returns true at its fourth unit; an empty text returns false.
    for (const QChar unit : text) {
        if (unit.unicode() >= 128)
            return true;
    }
    return false;
}

void ZxlyViewController::sendAction()
{
    // A null field gives an empty question, which the first check refuses.
    askDetail = askField ? askField->text() : QString();
    if (askDetail.isEmpty()) {
        showNotice(QStringLiteral("提示！"), QStringLiteral("请输入您要问的问题！"));
        return;
    }
    // Checks run in order empty, non-ASCII, length, and only the first failing one shows its
    // alert. Example: "hello world", 11 ASCII units, is refused here before its length is looked
    // at.
    if (!have_zh_cn(askDetail)) {
        showNotice(QStringLiteral("提示！"), QStringLiteral("请输入汉字！"));
        return;
    }
    // QString::size() counts UTF-16 units, as the length rule does.
    if (askDetail.size() < kMinimumLength) {
        showNotice(QStringLiteral("提示！"), QStringLiteral("请输入大于10个字的问题！"));
        return;
    }
    // Reached only when all three checks pass.
    sendData();
}

void ZxlyViewController::sendData()
{
    // The number set through setPhoneNum goes out as stored, together with the question copied
    // into askDetail.
    const QByteArray body = FormUrlEncoding::body({{QStringLiteral("phone"), phoneNum},
                                                   {QStringLiteral("ask"), askDetail}});
    SystemLog::write(QStringLiteral("post:%1").arg(QString::fromUtf8(body)));
    // Byte count of the encoded body, not the character count of the question, sent as
    // Content-Length.
    const QString length = QString::number(body.size());
    SystemLog::write(QStringLiteral("postLength=%1").arg(length));

    UrlRequest request = UrlRequest::requestWithURL(Endpoints::ask());
    request.httpMethod = QStringLiteral("POST");
    request.setValue(QStringLiteral("application/x-www-form-urlencoded"), QStringLiteral("Content-Type"));
    request.setValue(length, QStringLiteral("Content-Length"));
    request.httpBody = body;
    // The connection holds this form until it ends, so its alert still shows after the user left.
    UrlConnection::connectionWithRequest(request, sharedSelf<ZxlyViewController>());
}

void ZxlyViewController::didReceiveResponse(UrlConnection *connection)
{
    // operator[] inserts an entry for a new connection; a repeated response for the same
    // connection resets the buffer and drops bytes received before it.
    QByteArray &buffer = sendMultableData[connection];
    buffer = QByteArray();
    buffer.reserve(kReceiveCapacity);
}

void ZxlyViewController::didReceiveData(UrlConnection *connection, const QByteArray &data)
{
    // operator[] also makes a buffer when no response came first, so data is kept either way.
    sendMultableData[connection].append(data);
}

void ZxlyViewController::didFailWithError(UrlConnection *connection, const QString &description)
{
    // The buffer is dropped on failure, so a failed connection leaves no entry behind.
    sendMultableData.erase(connection);
    showNetworkFailureAlert(description);
}

void ZxlyViewController::connectionDidFinishLoading(UrlConnection *connection)
{
    const auto found = sendMultableData.find(connection);
    // A connection without an entry yields an empty reply, which AskReply then reads.
    const QByteArray reply = found == sendMultableData.end() ? QByteArray() : found->second;
    if (found != sendMultableData.end())
        sendMultableData.erase(found);
    SystemLog::write(QStringLiteral("user login check result:%1").arg(QString::fromUtf8(reply)));
    // Only an accepted reply shows the confirmation; a refused one shows nothing.
    if (AskReply::read(reply).accepted)
        showNotice(QString(), QStringLiteral("您的问题已提交！"));
}
