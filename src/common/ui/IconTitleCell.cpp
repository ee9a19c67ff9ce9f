/*
 * Builds a menu cell with fixed frames, both in the content view: a 30-by-30 icon at x 20, and a
 * 180-wide, 40-high title at x 65. It also sets the disclosure chevron, the object names the
 * caller gives, the title's line count and its font size.
 */
#include "common/ui/IconTitleCell.h"

#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace {
constexpr int kTitleLines = 20;
constexpr int kTitleSize = 14;
}

IconTitleCell::IconTitleCell(Style style, const QString &reuseIdentifier, const QString &iconName,
                             const QString &titleName, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_icon(new ImageView(QRect(20, 5, 30, 30), contentView()))
    , m_title(new Label(QRect(65, 0, 180, 40), contentView()))
{
    setAccessoryType(AccessoryType::DisclosureIndicator);
    m_icon->setObjectName(iconName);
    m_title->setObjectName(titleName);
    m_title->setNumberOfLines(kTitleLines);
    m_title->setFontSize(kTitleSize);
}
