/*
 * Lists the phone number's answered questions and opens each tapped one in its own detail screen.
 */
#include "lookups/police/YhflyViewController.h"

#include "common/service/Endpoints.h"
#include "lookups/police/YhflyDetailViewController.h"

YhflyViewController::YhflyViewController()
    : MessageListViewController(QStringLiteral("YhflyViewController"), QStringLiteral("已回复留言"),
                                QStringLiteral("已回复1.png"))
{
}

void YhflyViewController::initLy()
{
    // The list reply is read into rows by readAnswers, under the KeepsScreen lifetime rather than
    // the unanswered list's.
    requestMessages(RequestLifetime::KeepsScreen, Endpoints::replyList(phoneNum()), &MessageListReply::readAnswers);
}

std::shared_ptr<MessageDetailViewController> YhflyViewController::makeDetail() const
{
    // A fresh detail screen for every opened row.
    return std::make_shared<YhflyDetailViewController>();
}
