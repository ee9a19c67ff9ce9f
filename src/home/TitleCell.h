#pragma once

#include "home/Title.h"

#include "platform/lists/TableViewCell.h"

#include <QList>

class TitleButton;
class TitleCellDelegate;

// A row of the home menu: four tiles side by side.
class TitleCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int TilesPerRow = 4;

    TitleCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Shows the given entries from the left; places without an entry stay hidden.
    void bindTitles(const QList<Title> &titles);
    void buttonTapped(TitleButton *button);

    void setCellDelegate(TitleCellDelegate *delegate) { m_cellDelegate = delegate; }

    QList<TitleButton *> buttons() const { return m_buttons; }

private:
    void initButtons();

    QList<TitleButton *> m_buttons;
    TitleCellDelegate *m_cellDelegate = nullptr;
};
