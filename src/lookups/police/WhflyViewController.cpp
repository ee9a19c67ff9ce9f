/*
 * Lists the phone number's unanswered questions and opens each tapped one in its own detail
 * screen.
 */
#include "lookups/police/WhflyViewController.h"

#include "common/service/Endpoints.h"
#include "lookups/police/WhflyDetailViewController.h"

WhflyViewController::WhflyViewController()
    : MessageListViewController(QStringLiteral("WhflyViewController"), QStringLiteral("未回复留言"),
                                QStringLiteral("未回复1.png"))
{
}

void WhflyViewController::initLy()
{
    // The list reply is read into rows by readQuestions; the request is tied to this screen's
    // lifetime.
    requestMessages(RequestLifetime::EndsWithScreen, Endpoints::askList(phoneNum()), &MessageListReply::readQuestions);
}

std::shared_ptr<MessageDetailViewController> WhflyViewController::makeDetail() const
{
    // A fresh detail screen for every opened row.
    return std::make_shared<WhflyDetailViewController>();
}
