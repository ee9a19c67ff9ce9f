#pragma once

#include <QList>
#include <memory>

class AnnotationView;
class MapView;
class PointAnnotation;

// What a map view asks and tells its owner, on the main thread.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;
    // The view to show for an annotation being added: a reused or a new one (the map takes a new
    // one over). None: the map shows a plain red pin.
    virtual AnnotationView *viewForAnnotation(MapView *, const std::shared_ptr<PointAnnotation> &) { return nullptr; }
    virtual void didAddAnnotationViews(MapView *, const QList<AnnotationView *> &) {}
    virtual void didSelectAnnotationView(MapView *, AnnotationView *) {}
    virtual void didDeselectAnnotationView(MapView *, AnnotationView *) {}
};
