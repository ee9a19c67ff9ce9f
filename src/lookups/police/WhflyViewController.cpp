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
    if (m_request)
        m_request->clearDelegatesAndCancel();
    m_request = HttpRequest::create(Endpoints::askList(phoneNum()));
    m_request->setDelegate(sharedSelf<WhflyViewController>());
    m_request->setContext(this);
    // Read before the delegate hears of the end; forgotten with the delegate when the screen goes.
    showReplyOf(*m_request, &MessageListReply::readQuestions);
    m_request->startAsynchronous();
}

void WhflyViewController::requestFinished(HttpRequest *request)
{
    if (request != m_request.get())
        return;
    m_request.reset();
}

void WhflyViewController::requestFailed(HttpRequest *request)
{
    if (request != m_request.get())
        return;
    const auto ended = std::move(m_request);
    const std::optional<HttpError> error = request->error();
    showFailure(error ? error->localizedDescription : QString());
}

std::shared_ptr<MessageDetailViewController> WhflyViewController::makeDetail() const
{
    return std::make_shared<WhflyDetailViewController>();
}
