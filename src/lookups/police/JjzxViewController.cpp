/*
 * Holds the police-online tabs. It asks for the phone number at load and again from its bar
 * button. Each answer replaces all three tabs with new screens that carry that number.
 */
#include "lookups/police/JjzxViewController.h"

#include "lookups/police/WhflyViewController.h"
#include "lookups/police/YhflyViewController.h"
#include "lookups/police/ZxlyViewController.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/core/SystemLog.h"

#include <QLineEdit>

JjzxViewController::JjzxViewController() = default;

// m_prompt is a QPointer, so it is null if the prompt has already been destroyed.
JjzxViewController::~JjzxViewController()
{
    // A prompt still open answers nobody once the container is gone.
    if (m_prompt)
        m_prompt->deleteLater();
}

void JjzxViewController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("手机号码"), [this] { rightNavBtn(); }));
    // The prompt shows as soon as the view loads, before any tabs exist.
    rightNavBtn();
}

void JjzxViewController::rightNavBtn()
{
    // The container itself is the prompt's delegate, so its answer comes to clickedButtonAtIndex.
    auto *prompt = new AlertView(QStringLiteral("请输入您的手机号码"), QStringLiteral(" "),
                                 sharedSelf<JjzxViewController>(), QStringLiteral("取消"), {QStringLiteral("确定")});
    prompt->setAlertViewStyle(AlertView::Style::PlainTextInput);
    m_prompt = prompt;
    prompt->show();
}

void JjzxViewController::clickedButtonAtIndex(AlertView *alertView, int)
{
    // Without an alert or a text field, the number is empty and the tabs are still rebuilt.
    QLineEdit *field = alertView ? alertView->textFieldAtIndex(0) : nullptr;
    m_phoneNum = field ? field->text() : QString();
    SystemLog::write(m_phoneNum);

    auto form = std::make_shared<ZxlyViewController>();
    auto unanswered = std::make_shared<WhflyViewController>();
    auto answered = std::make_shared<YhflyViewController>();
    form->setPhoneNum(m_phoneNum);
    unanswered->setPhoneNum(m_phoneNum);
    answered->setPhoneNum(m_phoneNum);
    // The tab order is the form, then the unanswered list, then the answered list.
    setViewControllers({form, unanswered, answered});
}
