#pragma once

#include <QWidget>

class ImageView;

// A row of page dots. Each dot is an ImageView child (found with dots()), so a screen may
// give them images and sizes of its own.
class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    PageControl(const QRect &frame, QWidget *parent = nullptr);

    int numberOfPages() const;
    void setNumberOfPages(int pages);
    int currentPage() const;
    void setCurrentPage(int page);
    QList<ImageView *> dots() const;

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutDots();
    void colourDots();

    QList<ImageView *> m_dots;
    int m_current = 0;
};
