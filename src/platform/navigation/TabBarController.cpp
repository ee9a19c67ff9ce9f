/*
 * Hosts a list of tab screens and shows only the selected one's view, in a content area above a
 * row of checkable buttons. loadView builds the container, content and bar, and filters the
 * container's events so that a resize lays the parts out again. setViewControllers and
 * setSelectedIndex change the selection and call showSelected to move the chosen page into the
 * content area. They send appear and disappear calls to screens only while this controller is
 * shown. rebuildBar recreates the buttons whenever the list changes, and refreshButtons fills them
 * from each tab's TabBarItem.
 */
#include "platform/navigation/TabBarController.h"

#include "platform/navigation/TabBarItem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPixmap>
#include <QToolButton>

TabBarController::TabBarController() = default;

TabBarController::~TabBarController()
{
    // Pages are taken out of the content widget first, and then each screen's back-pointer is
    // cleared, because the shared screens can outlive this controller.
    detachAll();
    for (const auto &tab : m_tabs)
        tab->setTabBarController(nullptr);
}

void TabBarController::loadView()
{
    auto *container = new QWidget;
    m_content = new QWidget(container);
    m_content->setObjectName(QStringLiteral("tabContent"));
    m_bar = new QWidget(container);
    m_bar->setObjectName(QStringLiteral("tabBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The container has no layout of its own: its resizes reach eventFilter, which places the
    // content and the bar by hand.
    container->installEventFilter(this);
    setView(container);
    // Order matters: buttons first, then the selected page is parented and sized to the content,
    // then layoutParts gives everything its final geometry.
    rebuildBar();
    showSelected();
    layoutParts();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<Screen>> controllers)
{
    // Whether the controller is shown is captured before anything changes. The old selection gets
    // viewWillDisappear while its page is still attached, and viewDidDisappear after the new list
    // is in place.
    const bool shown = isShown();
    std::shared_ptr<Screen> previous = selectedViewController();
    if (shown && previous)
        previous->viewWillDisappear(false);
    detachAll();
    for (const auto &tab : m_tabs)
        tab->setTabBarController(nullptr);
    // The old screens stay alive in dropped until this function returns, which is after the signal
    // is emitted.
    std::vector<std::shared_ptr<Screen>> dropped = std::move(m_tabs);
    m_tabs = std::move(controllers);
    for (const auto &tab : m_tabs)
        tab->setTabBarController(this);
    // The selection always resets, to the first tab or to -1 for an empty list. The signal below
    // fires even when the index stays 0.
    m_selected = m_tabs.empty() ? -1 : 0;
    if (shown && previous)
        previous->viewDidDisappear(false);
    // Without a loaded view, the bar and page are set up later by loadView.
    if (isViewLoaded()) {
        rebuildBar();
        showSelected();
    }
    if (shown) {
        if (auto selected = selectedViewController()) {
            selected->viewWillAppear(false);
            selected->viewDidAppear(false);
        }
    }
    Q_EMIT selectedIndexChanged(m_selected);
}

const std::vector<std::shared_ptr<Screen>> &TabBarController::viewControllers() const
{
    return m_tabs;
}

int TabBarController::selectedIndex() const
{
    return m_selected;
}

std::shared_ptr<Screen> TabBarController::selectedViewController() const
{
    // Returns null for -1 or for an index past the end, for example after the list shrank.
    return m_selected >= 0 && size_t(m_selected) < m_tabs.size() ? m_tabs[size_t(m_selected)] : nullptr;
}

QToolButton *TabBarController::tabButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    // An out-of-range index, or the current one, changes nothing and emits no signal.
    if (index < 0 || size_t(index) >= m_tabs.size() || index == m_selected)
        return;
    const bool shown = isShown();
    std::shared_ptr<Screen> previous = selectedViewController();
    std::shared_ptr<Screen> next = m_tabs[size_t(index)];
    if (shown && previous)
        previous->viewWillDisappear(false);
    // Calls run in this order: previous willDisappear, the switch, next willAppear, previous
    // didDisappear, next didAppear.
    m_selected = index;
    if (isViewLoaded())
        showSelected();
    if (shown) {
        next->viewWillAppear(false);
        if (previous)
            previous->viewDidDisappear(false);
        next->viewDidAppear(false);
    }
    Q_EMIT selectedIndexChanged(index);
}

std::shared_ptr<Screen> TabBarController::visibleChild() const
{
    return selectedViewController();
}

void TabBarController::rebuildBar()
{
    // Deleting the old buttons also drops their clicked connections.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        auto *button = new QToolButton(m_bar);
        button->setObjectName(QStringLiteral("tabButton%1").arg(i));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The index is captured by value, so the third button always selects tab 2.
        const int index = int(i);
        connect(button, &QToolButton::clicked, this, [this, index] {
            setSelectedIndex(index);
            // Clicking the already-selected tab unchecks its checkable button, and
            // setSelectedIndex then returns early. This refresh checks the button again.
            refreshButtons();
        });
        connect(m_tabs[i]->tabBarItem(), &TabBarItem::changed, this, &TabBarController::refreshButtons);
        m_bar->layout()->addWidget(button);
        m_buttons.append(button);
    }
    refreshButtons();
}

void TabBarController::refreshButtons()
{
    // Bounded by both lists, so it is safe while the buttons and tabs differ in count.
    for (int i = 0; i < m_buttons.size() && size_t(i) < m_tabs.size(); ++i) {
        TabBarItem *item = m_tabs[size_t(i)]->tabBarItem();
        QToolButton *button = m_buttons.at(i);
        const bool selected = i == m_selected;
        button->setText(item->title());
        const QImage image = item->image();
        button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
        button->setIconSize(QSize(30, 30));
        button->setChecked(selected);
    }
}

void TabBarController::showSelected()
{
    refreshButtons();
    std::shared_ptr<Screen> selected = selectedViewController();
    for (const auto &tab : m_tabs) {
        // Only loaded views are hidden, so calling view() never loads a tab that was never shown.
        if (tab != selected && tab->isViewLoaded())
            tab->view()->hide();
    }
    // Before loadView there is no content area, and only the buttons are refreshed.
    if (!selected || !m_content)
        return;
    QWidget *page = selected->view(); // loaded the first time its tab is shown
    // Reparenting happens only when needed, since the page may already sit in the content area.
    if (page->parentWidget() != m_content)
        page->setParent(m_content);
    page->setGeometry(m_content->rect());
    page->show();
    // Raised above any sibling pages that are still in the content area.
    page->raise();
}

void TabBarController::detachAll()
{
    for (const auto &tab : m_tabs) {
        // Unloaded tabs are skipped so that detaching does not create their views.
        if (!tab->isViewLoaded())
            continue;
        QWidget *page = tab->view();
        page->hide();
        page->setParent(nullptr);
    }
}

void TabBarController::layoutParts()
{
    if (!m_content || !m_bar)
        return;
    const QRect area = view()->rect();
    // The bar takes the bottom BarHeight points. At 800 points high, the content is 751 tall and
    // the bar sits at y 751. At 30 high, the content height clamps to 0 and the bar starts at y
    // -19.
    m_content->setGeometry(0, 0, area.width(), qMax(0, area.height() - BarHeight));
    m_bar->setGeometry(0, area.height() - BarHeight, area.width(), BarHeight);
    for (const auto &tab : m_tabs) {
        if (tab->isViewLoaded() && tab->view()->parentWidget() == m_content)
            tab->view()->setGeometry(m_content->rect());
    }
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layoutParts();
    // The event is always passed on, never consumed here.
    return Screen::eventFilter(watched, event);
}
