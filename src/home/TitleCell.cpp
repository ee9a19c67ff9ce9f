/*
 * Builds a menu row of TilesPerRow TitleButtons, fills them from a slice of Title entries and
 * turns a tap into a delegate call carrying that tile's flag. The buttons are made once in the
 * constructor and reused by every bindTitles call, so a reused cell keeps its buttons.
 */
#include "home/TitleCell.h"

#include "home/TitleButton.h"
#include "home/TitleCellDelegate.h"

#include "platform/navigation/PhoneDisplay.h"
#include "platform/resources/Resources.h"

TitleCell::TitleCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    initButtons();
}

void TitleCell::initButtons()
{
    // Each column is a quarter of the screen width; on a 320-wide screen a column is 80, so tile i
    // sits at x = 8 + 80i and is 64 wide.
    const int column = int(PhoneDisplay::bounds().width() * 0.25);
    for (int i = 0; i < TilesPerRow; ++i) {
        auto *button = new TitleButton(QRect(8 + i * column, 4, column - 16, 92), contentView());
        button->setObjectName(QStringLiteral("tile%1").arg(i));
        connect(button, &TitleButton::clicked, this, [this, button] { buttonTapped(button); });
        m_buttons.append(button);
    }
}

void TitleCell::bindTitles(const QList<Title> &titles)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        TitleButton *button = m_buttons.at(i);
        // A hidden tile keeps its old image and flag until a later bind shows it again.
        if (i >= titles.size()) {
            button->hide();
            continue;
        }
        const Title &entry = titles.at(i);
        button->setImage(Resources::image(entry.imageName), Button::State::Normal);
        button->setTitle(entry.title, Button::State::Normal);
        button->setFlag(entry.flag);
        button->show();
    }
}

void TitleCell::buttonTapped(TitleButton *button)
{
    // With no delegate set, taps are dropped.
    if (m_cellDelegate)
        m_cellDelegate->actionWithFlag(this, button->flag());
}
