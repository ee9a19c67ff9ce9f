/*
 * Paints a button whose title, title colour, image and background image can each be set per state,
 * an unset state falling back to the Normal look. The state comes from enabled, pressed and
 * selected, in that priority, and paintEvent draws the rounded background colour, the background
 * image, the image and the title in that order. The image rect is computed first and the title
 * takes the space right of it. Scaled copies of both images are cached so repaints at an unchanged
 * size reuse them.
 */
#include "platform/views/Button.h"

#include "platform/views/ViewStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// m_looks is indexed by the State value.
int index(Button::State state)
{
    return int(state);
}

// How much of its colour a title keeps while pressed or disabled, unless that state has its own.
constexpr double DimmedTitleAlpha = 0.4;
}

Button::Button(QWidget *parent)
    : QAbstractButton(parent)
{
    // A custom button's title is white unless the screen says otherwise.
    m_looks[index(State::Normal)].titleColor = Qt::white;
    // Starts from the widget font at 15 pixels; setTitleFont replaces it whole.
    m_titleFont = font();
    m_titleFont.setPixelSize(15);
    setCursor(Qt::PointingHandCursor);
    // A touch does not take the keyboard: tapping a button beside a field leaves the typing there.
    setFocusPolicy(Qt::NoFocus);
}

Button::Button(const QRect &frame, QWidget *parent)
    : Button(parent)
{
    setGeometry(frame);
}

QString Button::titleForState(State state) const
{
    // A null title means unset and falls back to Normal; an empty one is kept.
    const QString &own = m_looks[index(state)].title;
    return own.isNull() ? m_looks[index(State::Normal)].title : own;
}

void Button::setTitle(const QString &title, State state)
{
    // A null title is stored as empty, so setting one for a state hides the title there instead of
    // falling back to Normal; text() still gets the value as passed.
    m_looks[index(state)].title = title.isNull() ? QStringLiteral("") : title;
    if (state == State::Normal)
        setText(title); // text() is the normal title, as tests and accessibility read it
    update();
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_looks[index(state)].titleColor = color;
    update();
}

QImage Button::imageForState(State state) const
{
    const QImage &own = m_looks[index(state)].image;
    return own.isNull() ? m_looks[index(State::Normal)].image : own;
}

void Button::setImage(const QImage &image, State state)
{
    m_looks[index(state)].image = image;
    update();
}

QImage Button::backgroundImageForState(State state) const
{
    const QImage &own = m_looks[index(state)].backgroundImage;
    return own.isNull() ? m_looks[index(State::Normal)].backgroundImage : own;
}

void Button::setBackgroundImage(const QImage &image, State state)
{
    m_looks[index(state)].backgroundImage = image;
    update();
}

void Button::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    update();
}

void Button::setTitleFontSize(int pixelSize)
{
    // Clamped so zero or less still gives a 1-pixel font.
    m_titleFont.setPixelSize(qMax(1, pixelSize));
    update();
}

void Button::setTitleAlignment(Qt::Alignment alignment)
{
    m_titleAlignment = alignment;
    update();
}

void Button::setImageContentMode(ContentMode mode)
{
    m_imageMode = mode;
    update();
}

void Button::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void Button::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

int Button::tag() const
{
    return m_tag;
}

void Button::setTag(int tag)
{
    m_tag = tag;
    ViewStyle::setTag(this, tag);
}

bool Button::isSelected() const
{
    return m_selected;
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

Button::State Button::currentState() const
{
    // In this order: a disabled button is never Highlighted, and a pressed one shows Highlighted
    // even when selected.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (m_selected)
        return State::Selected;
    return State::Normal;
}

QRect Button::imageRectForContentRect(const QRect &contentRect) const
{
    const QImage image = imageForState(currentState());
    if (image.isNull())
        return QRect();
    const QString title = titleForState(currentState());
    // In device-independent pixels: a 64x64 image at ratio 2 is 32x32. Larger images shrink
    // keeping their aspect, so 80x40 in a 40x40 rect becomes 40x20.
    const QSize natural = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    QSize size = natural.boundedTo(contentRect.size());
    if (natural.width() > contentRect.width() || natural.height() > contentRect.height())
        size = natural.scaled(contentRect.size(), Qt::KeepAspectRatio);
    if (title.isEmpty()) {
        QRect r(QPoint(), size);
        r.moveCenter(contentRect.center());
        return r;
    }
    // Image and title side by side, centred together.
    const int titleWidth = qMin(QFontMetrics(m_titleFont).horizontalAdvance(title), contentRect.width() - size.width());
    const int left = contentRect.left() + (contentRect.width() - size.width() - titleWidth) / 2;
    return QRect(QPoint(left, contentRect.top() + (contentRect.height() - size.height()) / 2), size);
}

QRect Button::titleRectForContentRect(const QRect &contentRect) const
{
    const QRect image = imageRectForContentRect(contentRect);
    if (image.isNull())
        return contentRect;
    // From just right of the image to the content's right edge; with no image the title gets the
    // whole content rect.
    return QRect(image.right() + 1, contentRect.top(), qMax(0, contentRect.right() - image.right()), contentRect.height());
}

QSize Button::sizeHint() const
{
    // Sized from the Normal title and image only, plus 16 pixels across and 8 down.
    const QFontMetrics metrics(m_titleFont);
    const QImage image = imageForState(State::Normal);
    const QSize imageSize = image.isNull() ? QSize() : (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    const int width = metrics.horizontalAdvance(titleForState(State::Normal)) + imageSize.width() + 16;
    const int height = qMax(metrics.height(), imageSize.height()) + 8;
    return QSize(width, height);
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const State state = currentState();
    const QRect bounds = rect();

    QPainterPath shape;
    shape.addRoundedRect(QRectF(bounds), m_cornerRadius, m_cornerRadius);
    // With radius 0 the path is the plain bounds, so clipping is needed only for rounded corners.
    if (m_cornerRadius > 0)
        painter.setClipPath(shape);
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillPath(shape, m_background);

    const QImage background = backgroundImageForState(state);
    if (!background.isNull())
        drawImage(painter, m_scaledBackground, background, bounds);

    const QImage image = imageForState(state);
    const QRect imageRect = imageRectForContentRect(bounds);
    if (!image.isNull() && !imageRect.isEmpty()) {
        const QSizeF imageSize = QSizeF(image.size()) / image.devicePixelRatio();
        QRectF target = QRectF(imageRect);
        // ScaleToFill stretches to the image rect, ScaleAspectFit fits inside it, and any other
        // mode fills it keeping the aspect, the overflow clipped to the image rect.
        if (m_imageMode != ContentMode::ScaleToFill) {
            const QSizeF scaled = imageSize.scaled(target.size(), m_imageMode == ContentMode::ScaleAspectFit
                                                                     ? Qt::KeepAspectRatio
                                                                     : Qt::KeepAspectRatioByExpanding);
            QRectF fitted(QPointF(), scaled);
            fitted.moveCenter(target.center());
            target = fitted;
        }
        painter.save();
        painter.setClipRect(imageRect, Qt::IntersectClip);
        drawImage(painter, m_scaledImage, image, target.toRect());
        painter.restore();
    }

    const QString title = titleForState(state);
    if (!title.isEmpty()) {
        QColor color = m_looks[index(state)].titleColor;
        if (!color.isValid())
            color = m_looks[index(State::Normal)].titleColor;
        const bool dimmed = state == State::Highlighted || state == State::Disabled;
        // Dimmed only when the state has no colour of its own: opaque white becomes alpha 0.4 when
        // pressed or disabled.
        if (dimmed && !m_looks[index(state)].titleColor.isValid())
            color.setAlphaF(color.alphaF() * DimmedTitleAlpha);
        painter.setPen(color);
        painter.setFont(m_titleFont);
        const QRect titleRect = titleRectForContentRect(bounds);
        const QString shown = QFontMetrics(m_titleFont).elidedText(title, Qt::ElideRight, titleRect.width());
        painter.drawText(titleRect, int(m_titleAlignment), shown);
    }
}

const QImage &Button::scaledImage(ScaledImage &cache, const QImage &image, const QSize &size, double ratio)
{
    // Rebuilt only when the source image, the pixel size or the ratio changes; an image already at
    // that size is used unscaled.
    if (cache.sourceKey != image.cacheKey() || cache.size != size || cache.image.devicePixelRatio() != ratio) {
        cache.sourceKey = image.cacheKey();
        cache.size = size;
        cache.image = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cache.image.setDevicePixelRatio(ratio);
    }
    return cache.image;
}

void Button::drawImage(QPainter &painter, ScaledImage &cache, const QImage &image, const QRect &target)
{
    if (target.isEmpty())
        return;
    // Resampled at device pixels: a 30x30 target at ratio 2 gives a 60x60 image tagged ratio 2,
    // which covers 30x30 logical pixels from the top-left.
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : devicePixelRatio();
    painter.drawImage(target.topLeft(), scaledImage(cache, image, (QSizeF(target.size()) * ratio).toSize(), ratio));
}
