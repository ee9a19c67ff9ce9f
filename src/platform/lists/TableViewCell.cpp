/*
 * Paints one table row and lays out its optional parts. The text label, the detail label and the
 * image are made only on first access, inside the content view, and each creation, resize or
 * accessory change reruns layoutSubviews. Selection is held as a highlight amount from 0 to 1,
 * which paintEvent blends over the background. An animated deselect fades that amount out through
 * a QVariantAnimation the cell holds weakly. The table calls prepareForReuse before handing the
 * cell out again, which clears the highlight at once.
 */
#include "platform/lists/TableViewCell.h"

#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/core/TimeScale.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

namespace {

// Used as the left inset of image and text, as the gap between them, as the chevron's distance
// from the right edge, and as the separator's start.
constexpr int sideMargin = 15;
// Taken off the content view's width whenever any accessory is set, which leaves room for the
// chevron.
constexpr int accessoryWidth = 33;
constexpr double deselectSeconds = 0.3;

QColor highlightColor(TableViewCell::SelectionStyle style)
{
    // Any style other than Blue gets light gray; paintEvent never asks for None.
    return style == TableViewCell::SelectionStyle::Blue ? QColor(0, 122, 255) : QColor(217, 217, 217);
}

} // namespace

struct TableViewCell::Private
{
    Style style = Style::Default;
    QString reuseIdentifier;
    QWidget *contentView = nullptr;
    Label *textLabel = nullptr;
    Label *detailTextLabel = nullptr;
    ImageView *imageView = nullptr;
    AccessoryType accessory = AccessoryType::None;
    SelectionStyle selectionStyle = SelectionStyle::Blue;
    bool selected = false;
    bool separatorVisible = false;
    double highlight = 0; // how much of the selection colour is painted, 0 to 1
    // A QPointer because the animation deletes itself when stopped, after which this reads null.
    QPointer<QVariantAnimation> fade;
};

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->style = style;
    d->reuseIdentifier = reuseIdentifier;
    d->contentView = new QWidget(this);
    d->contentView->setObjectName(QStringLiteral("cellContentView"));
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

QString TableViewCell::reuseIdentifier() const
{
    return d->reuseIdentifier;
}

TableViewCell::Style TableViewCell::style() const
{
    return d->style;
}

Label *TableViewCell::textLabel()
{
    // The label is created on the first call only, and the layout runs again so the new label gets
    // a frame at once.
    if (!d->textLabel) {
        d->textLabel = new Label(d->contentView);
        d->textLabel->setObjectName(QStringLiteral("cellTextLabel"));
        d->textLabel->setFontSize(17);
        d->textLabel->show();
        layoutSubviews();
    }
    return d->textLabel;
}

Label *TableViewCell::detailTextLabel()
{
    if (!d->detailTextLabel) {
        d->detailTextLabel = new Label(d->contentView);
        d->detailTextLabel->setObjectName(QStringLiteral("cellDetailTextLabel"));
        // In Subtitle style the detail is a smaller second line; otherwise it matches the text
        // size.
        d->detailTextLabel->setFontSize(d->style == Style::Subtitle ? 12 : 17);
        d->detailTextLabel->setTextColor(QColor(128, 128, 128));
        if (d->style == Style::Value1) {
            d->detailTextLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The value's width decides where the text ends.
            connect(d->detailTextLabel, &Label::textChanged, this, [this] { layoutSubviews(); });
        }
        // A default-style cell has no detail line: its label exists, so callers need no check,
        // but it is never shown.
        d->detailTextLabel->setVisible(d->style != Style::Default);
        layoutSubviews();
    }
    return d->detailTextLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!d->imageView) {
        d->imageView = new ImageView(d->contentView);
        d->imageView->setObjectName(QStringLiteral("cellImageView"));
        d->imageView->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        d->imageView->show();
        layoutSubviews();
    }
    return d->imageView;
}

QWidget *TableViewCell::contentView() const
{
    return d->contentView;
}

TableViewCell::AccessoryType TableViewCell::accessoryType() const
{
    return d->accessory;
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    d->accessory = type;
    layoutSubviews();
    update();
}

TableViewCell::SelectionStyle TableViewCell::selectionStyle() const
{
    return d->selectionStyle;
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    d->selectionStyle = style;
    update();
}

bool TableViewCell::isSelected() const
{
    return d->selected;
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    d->selected = selected;
    // The running fade is stopped first, which deletes it, so its valueChanged can no longer
    // overwrite the new highlight.
    if (d->fade)
        d->fade->stop();
    // Selecting, an unanimated change, or a highlight already at 0 all set the value at once; only
    // an animated deselect of a painted highlight fades.
    if (selected || !animated || d->highlight == 0) {
        d->highlight = selected ? 1 : 0;
        update();
        return;
    }
    // The highlight fades out, as after a tapped row is deselected.
    auto *fade = new QVariantAnimation(this);
    // The fade starts from the current amount, so an interrupted fade at 0.4 carries on from 0.4
    // down to 0.
    fade->setStartValue(d->highlight);
    fade->setEndValue(0.0);
    fade->setDuration(TimeScale::milliseconds(deselectSeconds));
    fade->setEasingCurve(QEasingCurve::OutQuad);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        d->highlight = value.toDouble();
        update();
    });
    d->fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TableViewCell::prepareForReuse()
{
    // Unanimated, so a recycled cell shows no highlight and has no fade left running.
    setSelected(false, false);
}

void TableViewCell::setSeparatorVisible(bool visible)
{
    if (d->separatorVisible == visible)
        return;
    d->separatorVisible = visible;
    update();
}

void TableViewCell::layoutSubviews()
{
    // For example, a 320-wide cell with a chevron gives a content width of 287.
    const int contentWidth = width() - (d->accessory == AccessoryType::None ? 0 : accessoryWidth);
    d->contentView->setGeometry(0, 0, qMax(0, contentWidth), height());

    int textLeft = sideMargin;
    if (d->imageView) {
        const QImage image = d->imageView->image();
        if (image.isNull()) {
            // A null image gets an empty frame, so the text starts at the margin.
            d->imageView->setGeometry(0, 0, 0, 0);
        } else {
            // On a 44-high row the limit is 40, so a 100 by 80 image scales to 50 by 40 and the
            // text starts at 15 + 50 + 15 = 80. Images no taller than 40 keep their size.
            const int side = qMax(0, height() - 4);
            QSize size = image.size();
            if (size.height() > side)
                size.scale(side * 4, side, Qt::KeepAspectRatio);
            d->imageView->setGeometry(sideMargin, (height() - size.height()) / 2, size.width(), size.height());
            textLeft = sideMargin + size.width() + sideMargin;
        }
    }

    // For example, a content width of 320 and a text left of 15 give a text width of 290.
    const int textWidth = qMax(0, contentWidth - textLeft - sideMargin);
    if (d->style == Style::Subtitle && d->detailTextLabel) {
        // The title takes 55% of the height. On a 44-high row upper is 24, so the title is at y 2
        // with height 22, and the detail is at y 24 with height 18.
        const int upper = height() * 11 / 20;
        if (d->textLabel)
            d->textLabel->setGeometry(textLeft, 2, textWidth, upper - 2);
        d->detailTextLabel->setGeometry(textLeft, upper, textWidth, height() - upper - 2);
    } else if (d->style == Style::Value1 && d->detailTextLabel) {
        // The value keeps the width it needs at the right; the text takes what is left of it.
        const int valueWidth = qMin(textWidth, d->detailTextLabel->sizeThatFits(QSize(textWidth, height())).width());
        // An empty value gets no gap, so the text keeps the full width.
        const int gap = valueWidth > 0 ? sideMargin / 2 : 0;
        const int textRight = textLeft + qMax(0, textWidth - valueWidth - gap);
        if (d->textLabel)
            d->textLabel->setGeometry(textLeft, 0, textRight - textLeft, height());
        d->detailTextLabel->setGeometry(textLeft + textWidth - valueWidth, 0, valueWidth, height());
    } else {
        // This covers Default style, and also any cell whose detail label was never made. In
        // Default the detail label is hidden.
        if (d->textLabel)
            d->textLabel->setGeometry(textLeft, 0, textWidth, height());
        if (d->detailTextLabel)
            d->detailTextLabel->setGeometry(textLeft, 0, textWidth, height());
    }
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With autoFillBackground on, Qt has already filled the widget from its palette, so the white
    // fill is skipped.
    if (!autoFillBackground())
        painter.fillRect(rect(), Qt::white);
    if (d->highlight > 0 && d->selectionStyle != SelectionStyle::None) {
        QColor color = highlightColor(d->selectionStyle);
        // The highlight scales the colour's alpha, so half-way through a fade an opaque blue is
        // painted at alpha 0.5.
        color.setAlphaF(color.alphaF() * d->highlight);
        painter.fillRect(rect(), color);
    }
    if (d->accessory == AccessoryType::DisclosureIndicator) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(199, 199, 204), 2));
        // The tip sits 15 from the right edge, and the arms reach 6 back, up and down, inside the
        // 33-wide accessory strip.
        const QPointF tip(width() - sideMargin, height() / 2.0);
        QPainterPath chevron;
        chevron.moveTo(tip + QPointF(-6, -6));
        chevron.lineTo(tip);
        chevron.lineTo(tip + QPointF(-6, 6));
        painter.drawPath(chevron);
    }
    if (d->separatorVisible) {
        // Antialiasing may still be on from the chevron, so it is turned off to keep the separator
        // a crisp one-pixel line.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(200, 199, 204));
        // The line runs along the bottom pixel row, from the side margin to the right edge.
        painter.drawLine(sideMargin, height() - 1, width(), height() - 1);
    }
}
