/*
 * Keeps a row of round ImageView dots, one per page, centred on a stored frame. layoutDots widens
 * the widget about the frame's centre when the dots need more room. It then places the dots and
 * recolours them, the current page opaque white and the rest half transparent. Moves and resizes
 * made from outside become the new frame.
 */
#include "platform/views/PageControl.h"

#include "platform/views/ImageView.h"
#include "platform/views/ViewStyle.h"

namespace {
constexpr int DotSize = 7;
constexpr int DotSpacing = 9;
}

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PageControl::PageControl(const QRect &frame, QWidget *parent)
    : PageControl(parent)
{
    setFrame(frame);
}

QRect PageControl::frame() const
{
    return m_frame;
}

void PageControl::setFrame(const QRect &frame)
{
    m_frame = frame;
    layoutDots();
}

int PageControl::numberOfPages() const
{
    return int(m_dots.size());
}

void PageControl::setNumberOfPages(int pages)
{
    pages = qMax(0, pages);
    // Extra dots are deleted from the end, so the remaining ones keep their indexes and names.
    while (m_dots.size() > pages)
        delete m_dots.takeLast();
    while (m_dots.size() < pages) {
        auto *dot = new ImageView(QRect(0, 0, DotSize, DotSize), this);
        dot->setObjectName(QStringLiteral("pageDot%1").arg(m_dots.size()));
        ViewStyle::setCornerRadius(dot, DotSize / 2.0);
        dot->show();
        m_dots.append(dot);
    }
    // With zero pages the current page stays 0.
    if (m_current >= pages)
        m_current = qMax(0, pages - 1);
    layoutDots();
}

int PageControl::currentPage() const
{
    return m_current;
}

void PageControl::setCurrentPage(int page)
{
    // With no pages any value becomes 0, so no signal is sent when the current page is already 0.
    page = qBound(0, page, qMax(0, numberOfPages() - 1));
    if (page == m_current)
        return;
    m_current = page;
    colourDots();
    Q_EMIT currentPageChanged(page);
}

QList<ImageView *> PageControl::dots() const
{
    return m_dots;
}

void PageControl::resizeEvent(QResizeEvent *)
{
    frameChangedFromOutside();
}

void PageControl::moveEvent(QMoveEvent *)
{
    frameChangedFromOutside();
}

// Someone placed the widget directly: that placement is the new frame.
void PageControl::frameChangedFromOutside()
{
    // layoutDots sets m_fitting around its own setGeometry; without this check that resize would
    // store the widened geometry as the frame.
    if (m_fitting)
        return;
    m_frame = geometry();
    layoutDots();
}

int PageControl::dotsWidth() const
{
    int total = 0;
    for (ImageView *dot : m_dots)
        total += dot->width();
    // Example: three 7-pixel dots take 21 plus two gaps of 9, so 39.
    return total + DotSpacing * qMax(0, int(m_dots.size()) - 1);
}

void PageControl::layoutDots()
{
    const int total = dotsWidth();
    const int width = qMax(m_frame.width(), total);
    m_fitting = true;
    // Example: a frame at x 100 of width 20 holding 39 pixels of dots gives width 39 at x 100 -
    // 19/2 = 91.
    setGeometry(m_frame.x() - (width - m_frame.width()) / 2, m_frame.y(), width, m_frame.height());
    m_fitting = false;
    int x = (width - total) / 2;
    for (ImageView *dot : m_dots) {
        // Each dot is centred vertically in the widget's height, whatever size a screen gave it.
        dot->move(x, (height() - dot->height()) / 2);
        x += dot->width() + DotSpacing;
    }
    colourDots();
}

void PageControl::colourDots()
{
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots.at(i)->setBackgroundColor(i == m_current ? QColor(Qt::white) : QColor(255, 255, 255, 128));
}
