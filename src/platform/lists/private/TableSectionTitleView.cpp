/*
 * Shows a section title in one label. The plain style gets a light gray band with 14-point black
 * text; the grouped style gets no band and 13-point gray text.
 */
#include "platform/lists/private/TableSectionTitleView.h"

#include "platform/views/Label.h"
#include "platform/views/ViewStyle.h"

TableSectionTitleView::TableSectionTitleView(bool grouped, QWidget *parent)
    : QWidget(parent)
    , m_label(new Label(this))
{
    setObjectName(QStringLiteral("tableSectionTitle"));
    if (!grouped)
        ViewStyle::setBackgroundColor(this, QColor(247, 247, 247));
    m_label->setObjectName(QStringLiteral("tableSectionTitleLabel"));
    m_label->setFontSize(grouped ? 13 : 14);
    m_label->setTextColor(grouped ? QColor(109, 109, 114) : QColor(Qt::black));
    // The frame is fixed, 15 from the left and 290 by 22, whatever the view's own size.
    m_label->setGeometry(15, 0, 290, 22);
    m_label->show();
}

QString TableSectionTitleView::title() const
{
    return m_label->text();
}

void TableSectionTitleView::setTitle(const QString &title)
{
    m_label->setText(title);
}
