#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class PointAnnotation;

// The view of one annotation on a map view. The map places it with its centre on the annotation's
// coordinate moved by the centre offset, and keeps it for reuse under its reuse identifier once its
// annotation is removed. A tap selects it; a draggable view can be dragged to a new coordinate.
class AnnotationView : public QWidget
{
    Q_OBJECT
public:
    AnnotationView(std::shared_ptr<PointAnnotation> annotation, const QString &reuseIdentifier,
                   QWidget *parent = nullptr);
    ~AnnotationView() override;

    std::shared_ptr<PointAnnotation> annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<PointAnnotation> annotation) { m_annotation = std::move(annotation); }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }
    bool isSelected() const { return m_selected; }

    // Used by the map view: selection, and the vertical offset of a running drop animation.
    void setSelected(bool selected);
    double dropOffset() const { return m_dropOffset; }
    void setDropOffset(double offset) { m_dropOffset = offset; }

Q_SIGNALS:
    void tapped(AnnotationView *view);
    // A drag of a draggable view: how far the finger moved since the last report, in points.
    void draggedBy(AnnotationView *view, const QPointF &distance);
    void geometryInvalidated(AnnotationView *view);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<PointAnnotation> m_annotation;
    QString m_reuseIdentifier;
    QPointF m_centerOffset;
    QPointF m_lastGlobal;
    QPointF m_pressGlobal;
    double m_dropOffset = 0;
    bool m_canShowCallout = false;
    bool m_draggable = false;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_dragging = false;
};
