#pragma once

#include "platform/views/AlertView.h"
#include "platform/navigation/TabBarController.h"

#include <QPointer>
#include <QString>

// Police online: asks for the phone number when it loads and again from its bar button; every
// answer builds the question form and the two message lists anew for that number.
class JjzxViewController : public TabBarController, public AlertViewDelegate
{
    Q_OBJECT
public:
    JjzxViewController();
    ~JjzxViewController() override;

    QString phoneNum() const { return m_phoneNum; }
    void setPhoneNum(const QString &phone) { m_phoneNum = phone; }

    void viewDidLoad() override;
    // Shows the phone prompt.
    void rightNavBtn();
    // Either button of the prompt proceeds with the field's text.
    void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

private:
    QString m_phoneNum;
    QPointer<AlertView> m_prompt;
};
