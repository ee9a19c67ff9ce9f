#pragma once

#include "platform/lists/TableViewCell.h"

#include <QString>

class ImageView;
class Label;

// A menu row: a 30-point icon at the left, a title of up to 20 lines in 14-point text beside it, and
// the disclosure chevron. Each menu names the two views as its tests know them.
class IconTitleCell : public TableViewCell
{
    Q_OBJECT
public:
    IconTitleCell(Style style, const QString &reuseIdentifier, const QString &iconName, const QString &titleName,
                  QWidget *parent = nullptr);

    ImageView *icon() const { return m_icon; }
    Label *titleLabel() const { return m_title; }

private:
    ImageView *m_icon = nullptr;
    Label *m_title = nullptr;
};
