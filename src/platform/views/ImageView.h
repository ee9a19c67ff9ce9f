#pragma once

#include <QImage>
#include <QWidget>

// Shows one image, scaled by its content mode; without an image it shows only its background.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    ImageView(const QRect &frame, QWidget *parent = nullptr);

    QImage image() const;
    void setImage(const QImage &image);
    ContentMode contentMode() const;
    void setContentMode(ContentMode mode);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

    // Where an image of the given size is drawn in the bounds.
    static QRectF imageRect(const QSizeF &imageSize, const QRectF &bounds, ContentMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    ContentMode m_mode = ContentMode::ScaleToFill;
    QColor m_background;
};
