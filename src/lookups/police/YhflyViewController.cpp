#include "lookups/police/YhflyViewController.h"

#include "common/service/Endpoints.h"
#include "common/ui/ServiceRequests.h"
#include "lookups/police/YhflyDetailViewController.h"
#include "platform/network/HttpRequest.h"

YhflyViewController::YhflyViewController()
    : MessageListViewController(QStringLiteral("YhflyViewController"), QStringLiteral("已回复留言"),
                                QStringLiteral("已回复1.png"))
{
}

void YhflyViewController::initLy()
{
    auto request = HttpRequest::create(Endpoints::replyList(phoneNum()));
    showReplyOf(*request, &MessageListReply::readAnswers);
    startHoldingScreen(request, sharedSelf<YhflyViewController>());
}

std::shared_ptr<MessageDetailViewController> YhflyViewController::makeDetail() const
{
    return std::make_shared<YhflyDetailViewController>();
}
