/*
 * Builds the dial row: a 30-point handset image at the left and the number label beside it, which
 * XcbjViewController fills. The image passes touches through, so tapping it still selects the row.
 */
#include "info/accident/DialCell.h"

#include "platform/resources/Resources.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

DialCell::DialCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    auto *icon = new Button(QRect(20, 5, 30, 30), contentView());
    icon->setObjectName(QStringLiteral("icon"));
    icon->setBackgroundImage(Resources::image(QStringLiteral("l_sgcl_xcbj.png")), Button::State::Normal);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_number = new Label(QRect(65, 0, 220, 40), contentView());
    m_number->setObjectName(QStringLiteral("number"));
}
