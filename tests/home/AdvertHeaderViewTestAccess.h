#pragma once

#include "home/AdvertHeaderView.h"

#include <QStringList>

class Label;
class PageControl;
class QTimer;
class ScrollView;

// What the banner's tests look at and drive inside it: the pages' scroll view, the dots, the
// caption, the slides' titles, the timer and its count.
class AdvertHeaderViewTestAccess
{
public:
    static ScrollView *scrollView(const AdvertHeaderView &banner) { return banner.sv; }
    static PageControl *pageControl(const AdvertHeaderView &banner) { return banner.PageControl; }
    static Label *caption(const AdvertHeaderView &banner) { return banner.titleLabel; }
    static const QStringList &titles(const AdvertHeaderView &banner) { return banner.titlearray; }
    static QTimer *timer(const AdvertHeaderView &banner) { return banner.m_timer; }
    static int timeNum(const AdvertHeaderView &banner) { return banner.TimeNum; }
    static bool tend(const AdvertHeaderView &banner) { return banner.Tend; }
};
