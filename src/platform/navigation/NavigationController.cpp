#include "platform/navigation/NavigationController.h"

#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/navigation/private/NativeWindowsHidden.h"
#include "platform/core/TimeScale.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/views/AlertView.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QTimer>

namespace {
constexpr double TransitionSeconds = 0.3;

// The desktop's ways back: Alt+Left, the mouse's back button, and Escape.
bool isBackRequest(const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent *>(event)->button() == Qt::BackButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Left && modifiers == Qt::AltModifier)
        || (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier);
}

// An alert is modal: while one is up, every key and click is its own (Escape is its cancel).
bool showsModalAlert(const QWidget *window)
{
    const QList<QWidget *> overlays = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *overlay : overlays) {
        if (const auto *picker = qobject_cast<const ListSelectionAlert *>(overlay); picker && picker->isShown())
            return true;
        if (qobject_cast<const AlertView *>(overlay) && overlay->isVisible())
            return true;
    }
    return false;
}
}

NavigationController::NavigationController(std::shared_ptr<Screen> root)
{
    if (root)
        adopt(root);
}

NavigationController::~NavigationController()
{
    delete m_curtain.data();
    // Screens that outlive the stack keep their views, detached.
    for (const auto &screen : m_stack)
        detachView(screen.get());
    for (const auto &screen : m_stack)
        screen->setNavigationController(nullptr);
    m_stack.clear();
    m_released.clear();
}

void NavigationController::adopt(const std::shared_ptr<Screen> &screen)
{
    screen->setNavigationController(this);
    m_stack.push_back(screen);
    connect(screen->navigationItem(), &NavigationItem::changed, this, &NavigationController::refreshBar,
            Qt::UniqueConnection);
}

void NavigationController::loadView()
{
    auto *container = new QWidget;
    m_pages = new QStackedWidget(container);
    m_pages->setObjectName(QStringLiteral("navigationPages"));
    m_bar = new NavigationBar(container);
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewController(true); });
    connect(m_bar, &NavigationBar::translucencyChanged, this, &NavigationController::layoutPages);
    container->installEventFilter(this);
    // The ways back are seen before any widget of the window: they must not depend on whether the
    // widget that has the keyboard or lies under the pointer passes the event on.
    qApp->installEventFilter(this);
    setView(container);
    showTop();
    layoutPages();
}

NavigationBar *NavigationController::navigationBar()
{
    view();
    return m_bar;
}

std::shared_ptr<Screen> NavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

const std::vector<std::shared_ptr<Screen>> &NavigationController::viewControllers() const
{
    return m_stack;
}

void NavigationController::pushViewController(std::shared_ptr<Screen> controller, bool animated)
{
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end())
        return;
    std::shared_ptr<Screen> previous = topViewController();
    const bool shown = isShown();
    QPixmap before = shown && animated && previous && previous->isViewLoaded() ? previous->view()->grab() : QPixmap();

    if (shown && previous)
        previous->viewWillDisappear(animated);
    if (previous)
        previous->keepFocusWhileCovered();
    adopt(controller);
    // A native window of the new page, shown with it, would flash in place before the slide.
    std::unique_ptr<NativeWindowsHidden> held;
    if (!before.isNull())
        held = std::make_unique<NativeWindowsHidden>(controller->view());
    if (isViewLoaded())
        showTop();
    if (shown) {
        controller->viewWillAppear(animated);
        fitTopPage();
        if (previous)
            previous->viewDidDisappear(animated);
        controller->viewDidAppear(animated);
        if (!before.isNull())
            slide(before, controller->view()->grab(), true, std::move(held));
    }
    Q_EMIT stackChanged();
}

std::shared_ptr<Screen> NavigationController::popViewController(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    std::shared_ptr<Screen> popped = m_stack.back();
    const bool shown = isShown();
    QPixmap before = shown && animated && popped->isViewLoaded() ? popped->view()->grab() : QPixmap();

    if (shown)
        popped->viewWillDisappear(animated);
    m_stack.pop_back();
    disconnect(popped->navigationItem(), nullptr, this, nullptr);
    popped->setNavigationController(nullptr);
    detachView(popped.get());
    std::shared_ptr<Screen> top = m_stack.back();
    if (isViewLoaded())
        showTop();
    // Not from under an alert that has the keyboard: it stays the alert's until it closes.
    if (isViewLoaded() && !showsModalAlert(view()->window()))
        top->giveBackFocus();
    if (shown) {
        top->viewWillAppear(animated);
        fitTopPage();
        popped->viewDidDisappear(animated);
        top->viewDidAppear(animated);
        if (!before.isNull())
            slide(top->view()->grab(), before, false, nullptr);
    }
    releaseLater(popped);
    Q_EMIT stackChanged();
    return popped;
}

std::vector<std::shared_ptr<Screen>> NavigationController::popToRootViewController(bool animated)
{
    std::vector<std::shared_ptr<Screen>> popped;
    while (m_stack.size() > 1)
        popped.insert(popped.begin(), popViewController(animated && m_stack.size() == 2));
    return popped;
}

std::shared_ptr<Screen> NavigationController::visibleChild() const
{
    return topViewController();
}

void NavigationController::showTop()
{
    std::shared_ptr<Screen> top = topViewController();
    if (!top || !m_pages)
        return;
    QWidget *page = top->view();
    if (m_pages->indexOf(page) < 0)
        m_pages->addWidget(page);
    page->setGeometry(m_pages->rect());
    m_pages->setCurrentWidget(page);
    refreshBar();
}

void NavigationController::fitTopPage()
{
    // A screen may size its own view while it is told it will appear (to the screen's size, say);
    // like the platform, the stack then lays the view out in the area it has for it.
    std::shared_ptr<Screen> top = topViewController();
    if (top && top->isViewLoaded() && m_pages)
        top->view()->setGeometry(m_pages->rect());
}

void NavigationController::detachView(Screen *screen)
{
    if (!screen->isViewLoaded())
        return;
    QWidget *page = screen->view();
    // Hidden with the keyboard, the page would hand it along the tab order to the screen beneath,
    // whose first field would take it with its whole text selected.
    SavedFocus::release(page);
    if (m_pages && m_pages->indexOf(page) >= 0)
        m_pages->removeWidget(page);
    page->hide();
    page->setParent(nullptr);
}

void NavigationController::releaseLater(std::shared_ptr<Screen> screen)
{
    // The pop may come from a button inside the popped screen's own view: keep the screen (and so
    // its view) until control is back in the event loop.
    m_released.push_back(std::move(screen));
    QTimer::singleShot(0, this, [this] { m_released.clear(); });
}

void NavigationController::refreshBar()
{
    if (!m_bar || m_stack.empty())
        return;
    Screen *top = m_stack.back().get();
    Screen *below = m_stack.size() > 1 ? m_stack[m_stack.size() - 2].get() : nullptr;
    m_bar->showItems(top->navigationItem(), below ? below->navigationItem() : nullptr,
                     below ? below->navigationItem()->title() : QString());
}

void NavigationController::layoutPages()
{
    if (!m_pages || !isViewLoaded())
        return;
    const QRect area = view()->rect();
    m_bar->setGeometry(0, 0, area.width(), NavigationBar::Height);
    m_pages->setGeometry(m_bar->isTranslucent() ? area : area.adjusted(0, NavigationBar::Height, 0, 0));
    if (m_curtain)
        m_curtain->setGeometry(m_pages->geometry());
    m_bar->raise();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pages && watched == m_pages->parentWidget() && event->type() == QEvent::Resize)
        layoutPages();
    if (isBackRequest(event) && watched->isWidgetType() && goBackFor(static_cast<QWidget *>(watched)))
        return true;
    return Screen::eventFilter(watched, event);
}

bool NavigationController::goBackFor(QWidget *receiver)
{
    if (!m_bar || !m_bar->isVisible())
        return false;
    QWidget *window = m_bar->window();
    if (receiver->window() != window || showsModalAlert(window))
        return false;
    return m_bar->tapBack();
}

void NavigationController::slide(const QPixmap &under, const QPixmap &over, bool forward,
                                 std::unique_ptr<NativeWindowsHidden> held)
{
    // A curtain of two snapshots slides over the real pages, which are already in their final state.
    delete m_curtain.data();
    auto *curtain = new QWidget(m_pages->parentWidget());
    curtain->setObjectName(QStringLiteral("navigationTransition"));
    // The pages beneath are already live; touches go straight to them.
    curtain->setAttribute(Qt::WA_TransparentForMouseEvents);
    curtain->setGeometry(m_pages->geometry());
    const int width = curtain->width();
    auto *back = new QLabel(curtain);
    back->setPixmap(under);
    back->setGeometry(forward ? 0 : -width / 3, 0, width, curtain->height());
    auto *front = new QLabel(curtain);
    front->setPixmap(over);
    front->setGeometry(forward ? width : 0, 0, width, curtain->height());
    curtain->show();
    curtain->stackUnder(m_bar);
    // A native window in the page on top (a browser's) would lie above the pictures, showing that
    // page in place at once; its picture slides in its stead, and the window shows once in place.
    if (!held)
        held = std::make_unique<NativeWindowsHidden>(m_pages->currentWidget());
    held.release()->setParent(curtain);
    m_curtain = curtain;

    auto *group = new QParallelAnimationGroup(curtain);
    auto move = [&](QLabel *label, int toX) {
        auto *animation = new QPropertyAnimation(label, "pos", group);
        animation->setDuration(TimeScale::milliseconds(TransitionSeconds));
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(QPoint(toX, 0));
        group->addAnimation(animation);
    };
    move(back, forward ? -width / 3 : 0);
    move(front, forward ? 0 : width);
    connect(group, &QParallelAnimationGroup::finished, curtain, &QObject::deleteLater);
    group->start();
}
