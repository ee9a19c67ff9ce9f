#pragma once

#include "lookups/police/Reply.h"
#include "platform/navigation/Screen.h"

// One message in a fixed layout 320 points wide: the customer number, the text and its time under
// the caption of the list it came from.
class MessageDetailViewController : public Screen
{
    Q_OBJECT
public:
    void setReply(const Reply &reply) { m_reply = reply; }
    const Reply &reply() const { return m_reply; }

    void viewDidLoad() override;

protected:
    explicit MessageDetailViewController(const QString &timeCaption);

private:
    QString m_timeCaption;
    Reply m_reply;
};
