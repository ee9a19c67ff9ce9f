#pragma once

#include <QLabel>

// The bar's title. text() stays the whole title the screen set; what is drawn is that title on one
// line, its line breaks shown as spaces, cut at the end with "…" when the bar has no room for it.
class NavigationTitleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NavigationTitleLabel(QWidget *parent = nullptr);

    QString displayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
