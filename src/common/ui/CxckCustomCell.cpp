#include "common/ui/CxckCustomCell.h"

#include "platform/views/Label.h"
#include "platform/interface/InterfaceFile.h"


CxckCustomCell::CxckCustomCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_layout = InterfaceFile::load(QStringLiteral("CxckCustomCell"), contentView());
    if (m_layout) {
        m_layout->setGeometry(contentView()->rect());
        m_layout->show();
    }
    titleLabel = outlet("titleLabel");
    dateLabel = outlet("dateLabel");
    detailLabel = outlet("detailLabel");
}

CxckCustomCell::~CxckCustomCell() = default;

// A cell whose interface file is missing still has its three labels, so setting a text is safe.
Label *CxckCustomCell::outlet(const char *objectName)
{
    const QString name = QString::fromLatin1(objectName);
    if (auto *label = m_layout ? m_layout->findChild<Label *>(name) : nullptr)
        return label;
    auto *label = new Label(contentView());
    label->setObjectName(name);
    return label;
}

void CxckCustomCell::show(QString &stored, Label *label, const QString &text)
{
    if (text == stored)
        return;
    stored = text;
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
    if (m_layout)
        m_layout->setGeometry(contentView()->rect());
}
