#pragma once

#include "platform/views/ScrollView.h"

#include <QPointF>

// Drives a scroll view's drag path directly, as the mouse drag tracker does, without a window.
class ScrollViewTestAccess
{
public:
    static void beginDragging(ScrollView *view) { view->beginDragging(); }
    static void dragTo(ScrollView *view, const QPointF &offset) { view->dragTo(offset); }
    static void endDragging(ScrollView *view) { view->endDragging(); }
};
