/*
 * Lays out one message on a white view with fixed frames. The caption for the time comes from the
 * subclass's constructor, and the customer number, text and time come from m_reply. setReply must
 * be called before the view loads, or the labels show empty text.
 */
#include "lookups/police/MessageDetailViewController.h"

#include "platform/views/Label.h"
#include "platform/views/ViewStyle.h"

namespace {

// A fontSize of zero or less leaves the label's default font size.
Label *addLabel(QWidget *view, const QString &name, const QRect &frame, const QString &text, int fontSize)
{
    auto *label = new Label(frame, view);
    label->setObjectName(name);
    label->setNumberOfLines(0);
    if (fontSize > 0)
        label->setFontSize(fontSize);
    label->setText(text);
    label->show();
    return label;
}

}

MessageDetailViewController::MessageDetailViewController(const QString &timeCaption)
    : m_timeCaption(timeCaption)
{
}

void MessageDetailViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    QWidget *root = view();
    ViewStyle::setBackgroundColor(root, Qt::white);
    addLabel(root, QStringLiteral("guestCaption"), QRect(10, 70, 60, 20), QStringLiteral("客户编号:"), 12);
    addLabel(root, QStringLiteral("guestLabel"), QRect(65, 70, 100, 20), m_reply.guestid, 12);
    // The time caption and the time sit at y 270, below the 150-high reply text box that starts at
    // y 100.
    addLabel(root, QStringLiteral("timeCaption"), QRect(90, 270, 70, 20), m_timeCaption, 12);
    addLabel(root, QStringLiteral("timeLabel"), QRect(150, 270, 150, 20), m_reply.replytime, 12);
    // The reply text keeps the default font and is aligned to the box's top left.
    Label *text = addLabel(root, QStringLiteral("replyLabel"), QRect(20, 100, 280, 150), m_reply.reply, 0);
    text->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
}
