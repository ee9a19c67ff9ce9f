#pragma once

#include "platform/network/DownloadCache.h"
#include "platform/views/ScrollViewDelegate.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class AdvertHeaderViewDelegate;
class Button;
class HttpRequest;
class Label;
class PageControl;
class QTimer;
class ScrollView;
class ViewAnimation;
struct SlideItem;

// The headline banner above the home menu: five pages of slides in a paging scroll view, a caption
// strip and five page dots. It loads the slide list (synchronously) when created, fetches each
// slide's image, turns the page every five seconds, back and forth, and reports a tapped slide's
// article address. Slide list and images go through its own on-disk cache.
class AdvertHeaderView : public QWidget, public ScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int Pages = 5;
    // Slides whose images are fetched: all of any real list, far more than the pages.
    static constexpr int MaximumSlideImages = 20;
    // Slides read from the list: all of any real list; only the pages' captions are ever shown.
    static constexpr int MaximumSlides = 100;

    explicit AdvertHeaderView(const QRect &frame, QWidget *parent = nullptr);
    ~AdvertHeaderView() override;

    void setAdvertHeaderViewDelegate(AdvertHeaderViewDelegate *delegate) { m_delegate = delegate; }

    void Action(Button *button);
    void handleTimer();
    void scrollViewDidScroll(ScrollView *scrollView) override;
    void setCurrentPage(int page);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    friend class AdvertHeaderViewTestAccess;

    void turnTo(int page);
    void configUserInterface();
    void configAdvert();
    void getHeaderNews();
    void displaySlideImage();
    void showPlaceholderPages();
    void requestSlideImage(int index, const SlideItem &slide);
    void slideImageArrived(int index, const QByteArray &pageAddress, const QImage &image);
    Button *addSlideButton(int index, const QImage &image);
    double pageWidth() const;
    double pageHeight() const;

    ScrollView *sv = nullptr;
    ::PageControl *PageControl = nullptr;
    Label *titleLabel = nullptr;
    DownloadCache myCache;
    // The caption and the page address of each slide, by slide index (an empty address: none yet).
    QStringList titlearray;
    QStringList urlarray;
    int TimeNum = 0;
    bool Tend = false;

    AdvertHeaderViewDelegate *m_delegate = nullptr;
    QTimer *m_timer = nullptr;
    QPointer<ViewAnimation> m_pageTurn;
};
