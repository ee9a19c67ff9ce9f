#include "CxckCustomCell.h"

#include "platform/Label.h"
#include "platform/Resources.h"

#include <QLabel>

namespace {
constexpr int MaximumLines = 20;
}

CxckCustomCell::CxckCustomCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_layout = Resources::loadInterface(QStringLiteral("CxckCustomCell"), contentView());
    if (m_layout) {
        m_layout->setGeometry(contentView()->rect());
        m_layout->show();
    }
    titleLabel = outlet("titleLabel", 13);
    dateLabel = outlet("dateLabel", 11);
    detailLabel = outlet("detailLabel", 12);
}

CxckCustomCell::~CxckCustomCell() = default;

// The interface file places plain QLabels; each becomes a platform Label at the same place, with
// the same name and colour (and no text), so that it wraps and truncates at the tail like the rest of the app.
Label *CxckCustomCell::outlet(const char *objectName, int fontSize)
{
    const QString name = QString::fromLatin1(objectName);
    auto *placeholder = m_layout ? m_layout->findChild<QLabel *>(name) : nullptr;
    QWidget *parent = placeholder ? placeholder->parentWidget() : contentView();
    auto *label = new Label(placeholder ? placeholder->geometry() : QRect(), parent);
    label->setObjectName(name);
    label->setNumberOfLines(MaximumLines);
    label->setFontSize(fontSize);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (placeholder) {
        label->setTextColor(placeholder->palette().color(QPalette::WindowText));
        delete placeholder;
    }
    label->show();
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
