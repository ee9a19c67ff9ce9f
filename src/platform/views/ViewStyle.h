#pragma once

#include <QColor>
#include <QPointF>

class QObject;
class QWidget;

// The small view idioms of the screens, on plain widgets.
namespace ViewStyle {

void setBackgroundColor(QWidget *view, const QColor &color);
// Rounds the corners; with clip the content is cut to the rounded shape.
void setCornerRadius(QWidget *view, double radius, bool clip = true);

double alpha(const QWidget *view);
void setAlpha(QWidget *view, double alpha);

// A translation of the view from its frame (the frame itself does not change).
QPointF translation(const QWidget *view);
void setTranslation(QWidget *view, const QPointF &translation);

// Touches through: a view that lets them pass does not take them, its siblings below do.
void setUserInteractionEnabled(QWidget *view, bool enabled);
bool isUserInteractionEnabled(const QWidget *view);
// Applies the view's own interaction setting and its alpha to whether it takes touches.
void refreshTouchability(QWidget *view);

int tag(const QObject *view);
void setTag(QObject *view, int tag);
QWidget *viewWithTag(QWidget *root, int tag);

}
