#include "info/roads/SslkCustomCell.h"

#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/interface/InterfaceFile.h"
#include "platform/views/ViewStyle.h"


namespace {
constexpr int kTextLines = 20;
constexpr int kSmallFont = 12;
constexpr int kNameFont = 14;
constexpr int kLineGapUnderIcon = 5;
}

SslkCustomCell::SslkCustomCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_layout = InterfaceFile::load(QStringLiteral("SslkCustomCell"), contentView());
    if (m_layout) {
        m_layout->setGeometry(contentView()->rect());
        ViewStyle::setBackgroundColor(m_layout, Qt::transparent);
        m_layout->show();
    }
    titleImage = imageOutlet("titleImage");
    titleLabel = labelOutlet("titleLabel");
    detailLabel = labelOutlet("detailLabel");
    titleAddr = labelOutlet("titleAddr");
    titleDate = labelOutlet("titleDate");
    awakeFromNib();
}

SslkCustomCell::~SslkCustomCell() = default;

void SslkCustomCell::awakeFromNib()
{
    drawTableLine();
}

void SslkCustomCell::drawTableLine()
{
    // On the cell itself, so that it stays put whatever the content view does. One point is the
    // thinnest line the window draws.
    const int y = titleImage->geometry().bottom() + 1 + kLineGapUnderIcon;
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("tableLine"));
    line->setGeometry(10, y, int(PhoneDisplay::bounds().width()) - 20, 1);
    ViewStyle::setBackgroundColor(line, QColor(255, 255, 255, qRound(0.8 * 255)));
    ViewStyle::setUserInteractionEnabled(line, false);
    line->show();
}

// The interface file places the labels with their colours; the image view stands in it as a plain
// widget and becomes the platform's view at the same place, with the same name.
Label *SslkCustomCell::labelOutlet(const char *objectName)
{
    const QString name = QString::fromLatin1(objectName);
    Label *label = m_layout ? m_layout->findChild<Label *>(name) : nullptr;
    if (!label) {
        label = new Label(contentView());
        label->setObjectName(name);
    }
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->show();
    return label;
}

ImageView *SslkCustomCell::imageOutlet(const char *objectName)
{
    const QString name = QString::fromLatin1(objectName);
    auto *placeholder = m_layout ? m_layout->findChild<QWidget *>(name) : nullptr;
    auto *view = new ImageView(placeholder ? placeholder->geometry() : QRect(),
                               placeholder ? placeholder->parentWidget() : contentView());
    view->setObjectName(name);
    view->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    delete placeholder;
    view->show();
    return view;
}

bool SslkCustomCell::show(QString &stored, Label *label, const QString &text)
{
    if (text == stored)
        return false;
    stored = text;
    label->setText(text);
    return true;
}

void SslkCustomCell::setImage(const QImage &image)
{
    if (image == m_image)
        return;
    m_image = image;
    titleImage->setImage(image);
}

void SslkCustomCell::setName(const QString &name)
{
    if (!show(m_name, titleLabel, name))
        return;
    titleLabel->setNumberOfLines(kTextLines);
    titleLabel->setBoldFontSize(kNameFont);
}

void SslkCustomCell::setDec(const QString &dec)
{
    if (!show(m_dec, detailLabel, dec))
        return;
    detailLabel->setNumberOfLines(kTextLines);
    detailLabel->setFontSize(kSmallFont);
}

void SslkCustomCell::setAddr(const QString &addr)
{
    if (!show(m_addr, titleAddr, addr))
        return;
    titleAddr->setNumberOfLines(1);
    titleAddr->setFontSize(kSmallFont);
}

void SslkCustomCell::setDate(const QString &date)
{
    if (!show(m_date, titleDate, date))
        return;
    titleDate->setNumberOfLines(1);
    titleDate->setFontSize(kSmallFont);
}

void SslkCustomCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    if (m_layout)
        m_layout->setGeometry(contentView()->rect());
}
