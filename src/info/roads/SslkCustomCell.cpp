/*
 * Builds a road-condition cell from the "SslkCustomCell" interface file loaded into its content
 * view, finding each outlet by object name and replacing the image placeholder with an ImageView.
 * A separator line is drawn under the icon once, at construction. Each setter keeps the last value
 * and touches its label only when the value changes, setting the line count and font at that
 * moment.
 */
#include "info/roads/SslkCustomCell.h"

#include "platform/interface/InterfaceOutlets.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/ViewStyle.h"

namespace {
constexpr int kTextLines = 20;
constexpr int kSmallFont = 12;
constexpr int kNameFont = 14;
constexpr int kLineGapUnderIcon = 5;
const QString kInterfaceName = QStringLiteral("SslkCustomCell");
}

SslkCustomCell::SslkCustomCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_layout = InterfaceOutlets::load(kInterfaceName, contentView());
    // The load can yield null; the geometry step here and the one in resizeEvent both check for
    // it.
    if (m_layout) {
        m_layout->setGeometry(contentView()->rect());
        ViewStyle::setBackgroundColor(m_layout, Qt::transparent);
        m_layout->show();
    }
    // The image outlet must exist before awakeFromNib, because the separator's position is taken
    // from its geometry.
    titleImage = imageOutlet(QStringLiteral("titleImage"));
    titleLabel = labelOutlet(QStringLiteral("titleLabel"));
    detailLabel = labelOutlet(QStringLiteral("detailLabel"));
    titleAddr = labelOutlet(QStringLiteral("titleAddr"));
    titleDate = labelOutlet(QStringLiteral("titleDate"));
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
    if (!titleImage)
        return;
    // QRect::bottom() is inclusive, so +1 is the first row under the icon. Example: an icon at y
    // 10 with height 30 has bottom 39, which puts the line at y 45.
    const int y = titleImage->geometry().bottom() + 1 + kLineGapUnderIcon;
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("tableLine"));
    // The line starts at x 10 and is the screen width less 20, leaving 10 on each side; this width
    // is set here and not redone on resize.
    line->setGeometry(10, y, int(PhoneDisplay::bounds().width()) - 20, 1);
    ViewStyle::setBackgroundColor(line, QColor(255, 255, 255, qRound(0.8 * 255)));
    ViewStyle::setUserInteractionEnabled(line, false);
    line->show();
}

// The interface file places the labels with their colours; the image view stands in it as a plain
// widget and becomes the platform's view at the same place, with the same name.
Label *SslkCustomCell::labelOutlet(const QString &objectName)
{
    Label *label = InterfaceOutlets::find<Label>(m_layout, kInterfaceName, objectName);
    if (label) {
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->show();
    }
    return label;
}

ImageView *SslkCustomCell::imageOutlet(const QString &objectName)
{
    auto *placeholder = InterfaceOutlets::find<QWidget>(m_layout, kInterfaceName, objectName);
    if (!placeholder)
        return nullptr;
    // The geometry and parent are read before the placeholder is deleted, so the new view takes
    // its place in the same parent.
    auto *view = new ImageView(placeholder->geometry(), placeholder->parentWidget());
    view->setObjectName(objectName);
    view->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    delete placeholder;
    view->show();
    return view;
}

bool SslkCustomCell::show(QString &stored, Label *label, const QString &text)
{
    // stored is updated even without a label, so a repeat of the same text also returns false; the
    // result is true only when the text changed and a label received it.
    if (text == stored)
        return false;
    stored = text;
    if (!label)
        return false;
    label->setText(text);
    return true;
}

void SslkCustomCell::setImage(const QImage &image)
{
    // QImage equality compares contents, so an equal image from another source is skipped.
    if (image == m_image)
        return;
    m_image = image;
    if (titleImage)
        titleImage->setImage(image);
}

void SslkCustomCell::setName(const QString &name)
{
    // The line count and font are set only when the text changed and the label exists, so an
    // unchanged value does no work.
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
    // Keeps the loaded layout filling the content view; the separator, a child of the cell, stays
    // where it was drawn.
    if (m_layout)
        m_layout->setGeometry(contentView()->rect());
}
