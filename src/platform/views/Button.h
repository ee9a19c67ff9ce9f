#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

// A tappable view with per-state title, title colour, image and background image, a tag, and
// overridable image and title rectangles. clicked() is the touch-up-inside event.
class Button : public QAbstractButton
{
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected, Disabled };
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill };

    explicit Button(QWidget *parent = nullptr);
    Button(const QRect &frame, QWidget *parent = nullptr);

    QString titleForState(State state) const;
    void setTitle(const QString &title, State state = State::Normal);
    void setTitleColor(const QColor &color, State state = State::Normal);
    QImage imageForState(State state) const;
    void setImage(const QImage &image, State state = State::Normal);
    QImage backgroundImageForState(State state) const;
    void setBackgroundImage(const QImage &image, State state = State::Normal);
    void setTitleFont(const QFont &font);
    void setTitleFontSize(int pixelSize);
    void setTitleAlignment(Qt::Alignment alignment);
    void setImageContentMode(ContentMode mode);
    void setBackgroundColor(const QColor &color);
    void setCornerRadius(double radius);

    int tag() const;
    void setTag(int tag);

    // The selected state (not the checked state of a toggle).
    bool isSelected() const;
    void setSelected(bool selected);

    // Where the image and the title go inside the content rectangle (the button's bounds).
    virtual QRect imageRectForContentRect(const QRect &contentRect) const;
    virtual QRect titleRectForContentRect(const QRect &contentRect) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    State currentState() const;
    // The image at the size it is drawn in device pixels: scaled once per image and size, not at
    // every paint.
    struct ScaledImage
    {
        qint64 sourceKey = 0;
        QSize size;
        QImage image;
    };
    static const QImage &scaledImage(ScaledImage &cache, const QImage &image, const QSize &size, double ratio);
    void drawImage(QPainter &painter, ScaledImage &cache, const QImage &image, const QRect &target);

    struct StateLook
    {
        QString title;
        QColor titleColor;
        QImage image;
        QImage backgroundImage;
    };
    StateLook m_looks[4];
    QFont m_titleFont;
    Qt::Alignment m_titleAlignment = Qt::AlignCenter;
    ContentMode m_imageMode = ContentMode::ScaleAspectFit;
    QColor m_background;
    double m_cornerRadius = 0;
    int m_tag = 0;
    bool m_selected = false;
    ScaledImage m_scaledBackground;
    ScaledImage m_scaledImage;
};
