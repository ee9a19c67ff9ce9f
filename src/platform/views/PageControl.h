#pragma once

#include <QWidget>

class ImageView;

// A row of page dots. Each dot is an ImageView child (found with dots()), so a screen may
// give them images and sizes of its own. The dots stand centred on the control's frame and may
// reach past its sides, as on the phone, where a view does not clip what it holds: the widget
// itself widens about the frame's centre to hold them all, so frame() and geometry() can differ.
class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    PageControl(const QRect &frame, QWidget *parent = nullptr);

    // The frame the control was given; the widget is at least this wide.
    QRect frame() const;
    void setFrame(const QRect &frame);

    int numberOfPages() const;
    void setNumberOfPages(int pages);
    int currentPage() const;
    void setCurrentPage(int page);
    QList<ImageView *> dots() const;

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void layoutDots();
    int dotsWidth() const;
    void frameChangedFromOutside();
    void colourDots();

    QList<ImageView *> m_dots;
    int m_current = 0;
    QRect m_frame;
    bool m_fitting = false;
};
