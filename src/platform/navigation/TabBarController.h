#pragma once

#include "platform/navigation/ContainerScreen.h"

#include <QPointer>
#include <memory>
#include <vector>

class QButtonGroup;
class QToolButton;

// A container of tab screens with a tab bar along the bottom. A tab's view is loaded the first
// time the tab is shown; the list of tabs can be replaced at any time (the old screens are dropped).
// Widgets: "tabBar" and its buttons "tabButton0", "tabButton1", ...
class TabBarController : public ContainerScreen
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 49;

    TabBarController();
    ~TabBarController() override;

    void setViewControllers(std::vector<std::shared_ptr<Screen>> controllers);
    const std::vector<std::shared_ptr<Screen>> &viewControllers() const;

    int selectedIndex() const; // -1 without tabs
    void setSelectedIndex(int index);
    std::shared_ptr<Screen> selectedViewController() const;
    QToolButton *tabButton(int index) const;

    void loadView() override;

Q_SIGNALS:
    void selectedIndexChanged(int index);

protected:
    std::shared_ptr<Screen> visibleChild() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildBar();
    void refreshButtons();
    void showSelected();
    void detachAll();
    void layoutParts();

    std::vector<std::shared_ptr<Screen>> m_tabs;
    int m_selected = -1;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_bar;
    QList<QToolButton *> m_buttons;
};
