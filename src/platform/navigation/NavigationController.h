#pragma once

#include "platform/navigation/ContainerScreen.h"

#include <QPointer>
#include <memory>
#include <vector>

class NativeWindowsHidden;
class NavigationBar;
class QPixmap;
class QStackedWidget;

// The one navigation stack. Its view is the bar over a stack of screen views. A translucent bar
// (the default) lies over the top 64 points of the screen's view; an opaque one pushes the view
// below it.
class NavigationController : public ContainerScreen
{
    Q_OBJECT
public:
    explicit NavigationController(std::shared_ptr<Screen> root);
    ~NavigationController() override;

    void pushViewController(std::shared_ptr<Screen> controller, bool animated);
    // The popped screen leaves the stack at once; its view is detached and goes with the screen.
    std::shared_ptr<Screen> popViewController(bool animated);
    std::vector<std::shared_ptr<Screen>> popToRootViewController(bool animated);

    std::shared_ptr<Screen> topViewController() const;
    const std::vector<std::shared_ptr<Screen>> &viewControllers() const;

    NavigationBar *navigationBar();

    void loadView() override;

protected:
    std::shared_ptr<Screen> visibleChild() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // After a push or pop has been carried out (the animation may still run).
    void stackChanged();

private:
    void adopt(const std::shared_ptr<Screen> &screen);
    void showTop();
    void fitTopPage();
    void detachView(Screen *screen);
    void releaseLater(std::shared_ptr<Screen> screen);
    void refreshBar();
    void layoutPages();
    // Alt+Left, the mouse's back button or Escape reached a widget: back as the bar's button goes.
    bool goBackFor(QWidget *receiver);
    void slide(const QPixmap &under, const QPixmap &over, bool forward, std::unique_ptr<NativeWindowsHidden> held);

    std::vector<std::shared_ptr<Screen>> m_stack;
    std::vector<std::shared_ptr<Screen>> m_released;
    QPointer<QWidget> m_curtain;
    NavigationBar *m_bar = nullptr;
    QStackedWidget *m_pages = nullptr;
};
