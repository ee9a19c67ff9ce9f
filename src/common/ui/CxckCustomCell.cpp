/*
 * Builds the three-line news cell by loading the "CxckCustomCell" interface file into the content
 * view and finding its three labels by name. Each setter remembers its last text so that a
 * repeated value skips the label. The loaded layout is resized to the content view on every
 * resize.
 */
#include "common/ui/CxckCustomCell.h"

#include "platform/interface/InterfaceOutlets.h"
#include "platform/views/Label.h"

namespace {
const QString InterfaceName = QStringLiteral("CxckCustomCell");
}

CxckCustomCell::CxckCustomCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    // When loading fails, m_layout stays null and the labels are still looked up, so they may be
    // null too; the setters keep working in that case.
    m_layout = InterfaceOutlets::load(InterfaceName, contentView());
    if (m_layout) {
        m_layout->setGeometry(contentView()->rect());
        m_layout->show();
    }
    titleLabel = InterfaceOutlets::find<Label>(m_layout, InterfaceName, QStringLiteral("titleLabel"));
    dateLabel = InterfaceOutlets::find<Label>(m_layout, InterfaceName, QStringLiteral("dateLabel"));
    detailLabel = InterfaceOutlets::find<Label>(m_layout, InterfaceName, QStringLiteral("detailLabel"));
}

CxckCustomCell::~CxckCustomCell() = default;

// The text is stored even when the label is missing, so name(), date() and dec() report what was
// set. An equal text returns before the label is touched.
void CxckCustomCell::show(QString &stored, Label *label, const QString &text)
{
    if (text == stored)
        return;
    stored = text;
    if (label)
        label->setText(text);
}

void CxckCustomCell::setName(const QString &name)
{
    show(m_name, titleLabel, name);
}

void CxckCustomCell::setDate(const QString &date)
{
    show(m_date, dateLabel, date);
}

void CxckCustomCell::setDec(const QString &dec)
{
    show(m_dec, detailLabel, dec);
}

void CxckCustomCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // Without this, the loaded layout would keep the size it had at construction.
    if (m_layout)
        m_layout->setGeometry(contentView()->rect());
}
