#pragma once

#include <QPointer>
#include <QWidget>

class NavigationTitleLabel;
class QPushButton;
class NavigationItem;
class BarButtonItem;

// The bar of the navigation stack: status-bar strip and 44-point bar, 64 points in all.
// Widgets inside carry object names: "navigationTitle", "backButton", "rightBarButton".
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 64;

    explicit NavigationBar(QWidget *parent = nullptr);

    bool isTranslucent() const;
    void setTranslucent(bool translucent);

    // Shows the top item; backItem is the item of the screen below (null at the root).
    void showItems(NavigationItem *topItem, NavigationItem *backItem, const QString &backFallbackTitle);

    // What a tap on the back button does, for the other ways back (keys, the mouse's back button);
    // false, and nothing happens, where the bar shows no back button.
    bool tapBack();

Q_SIGNALS:
    void backTapped();
    void translucencyChanged(bool translucent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    NavigationTitleLabel *m_title = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_right = nullptr;
    bool m_translucent = true;
    QPointer<BarButtonItem> m_rightItem;
};
