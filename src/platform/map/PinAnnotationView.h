#pragma once

#include "platform/map/AnnotationView.h"

// The standard pin: a coloured head on a needle whose foot is the bottom centre of the view, so a
// centre offset of half the height upwards stands the foot on the coordinate. It may drop onto the
// map when it is added.
class PinAnnotationView : public AnnotationView
{
    Q_OBJECT
public:
    enum class PinColor { Red, Green, Purple };

    static constexpr int Width = 20;
    static constexpr int Height = 34;

    PinAnnotationView(std::shared_ptr<PointAnnotation> annotation, const QString &reuseIdentifier,
                      QWidget *parent = nullptr);

    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool animates) { m_animatesDrop = animates; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PinColor m_pinColor = PinColor::Red;
    bool m_animatesDrop = false;
};
