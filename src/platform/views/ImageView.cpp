/*
 * Draws one image inside the widget's rectangle over an optional background fill. The setters
 * store a value and schedule a repaint. paintEvent asks imageRect where the image goes for the
 * current content mode.
 */
#include "platform/views/ImageView.h"

#include <QPainter>

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    // Like the phone's image views, touches pass to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const QRect &frame, QWidget *parent)
    : ImageView(parent)
{
    setGeometry(frame);
}

QImage ImageView::image() const
{
    return m_image;
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

ImageView::ContentMode ImageView::contentMode() const
{
    return m_mode;
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QColor ImageView::backgroundColor() const
{
    return m_background;
}

// An empty image or empty bounds returns the bounds unchanged. Example: a 200x100 image in 100x100
// bounds gives 100x50 for aspect fit, placed at y 25 to 75. For aspect fill it gives 200x100,
// running from x -50 to 150.
QRectF ImageView::imageRect(const QSizeF &imageSize, const QRectF &bounds, ContentMode mode)
{
    if (imageSize.isEmpty() || bounds.isEmpty())
        return bounds;
    switch (mode) {
    case ContentMode::ScaleToFill:
        return bounds;
    // The image keeps its own size and is only centred, so it can reach past the bounds on any
    // side.
    case ContentMode::Center: {
        QRectF r(QPointF(), imageSize);
        r.moveCenter(bounds.center());
        return r;
    }
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const QSizeF scaled = imageSize.scaled(bounds.size(), mode == ContentMode::ScaleAspectFit
                                                                  ? Qt::KeepAspectRatio
                                                                  : Qt::KeepAspectRatioByExpanding);
        QRectF r(QPointF(), scaled);
        r.moveCenter(bounds.center());
        return r;
    }
    }
    // Reached only for a mode value outside the enumerators handled above.
    return bounds;
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Center and aspect fill can give a rectangle larger than the widget, so the clip cuts what
    // lies outside it.
    painter.setClipRect(rect());
    // Image sizes are in pixels of a 2x screen where they carry that ratio; otherwise in points.
    const QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    painter.drawImage(imageRect(size, QRectF(rect()), m_mode), m_image);
}
