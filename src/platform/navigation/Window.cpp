/*
 * A top-level widget sized to the phone display or a given frame. It becomes the key window if
 * there is none yet, and hosts one root screen whose view fills it. Replacing the root sends
 * disappear calls to the old screen and appear calls to the new one, and resizeEvent keeps the
 * root's view at full size.
 */
#include "platform/navigation/Window.h"

#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/Screen.h"
#include "platform/views/KeyWindow.h"

Window::Window(const QRectF &frame)
{
    setObjectName(QStringLiteral("window"));
    setAttribute(Qt::WA_StyledBackground);
    // The main window is made at the application's start: the phone's display is read then.
    if (frame.isEmpty())
        PhoneDisplay::read();
    // An empty frame means the display size, read just above.
    const QRectF area = frame.isEmpty() ? PhoneDisplay::bounds() : frame;
    resize(area.size().toSize());
    if (!KeyWindow::current())
        KeyWindow::setCurrent(this);
}

Window::~Window()
{
    detachRoot();
}

std::shared_ptr<Screen> Window::rootViewController() const
{
    return m_root;
}

void Window::setRootViewController(std::shared_ptr<Screen> root)
{
    if (root == m_root)
        return;
    if (m_root) {
        m_root->viewWillDisappear(false);
        detachRoot();
    }
    m_root = std::move(root);
    if (!m_root)
        return;
    QWidget *page = m_root->view();
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    // Lowered so that later children of the window, such as overlays, stay above the root's view.
    page->lower();
    m_root->viewWillAppear(false);
    m_root->viewDidAppear(false);
}

void Window::detachRoot()
{
    if (!m_root)
        return;
    // m_root is moved out first, so it is already null while the old root's viewDidDisappear runs.
    std::shared_ptr<Screen> root = std::move(m_root);
    // Only a view still parented here is detached, and only then is viewDidDisappear sent.
    if (root->isViewLoaded() && root->view()->parentWidget() == this) {
        root->view()->hide();
        root->view()->setParent(nullptr);
        root->viewDidDisappear(false);
    }
}

void Window::makeKeyAndVisible()
{
    KeyWindow::setCurrent(this);
    show();
}

Window *Window::keyWindow()
{
    return qobject_cast<Window *>(KeyWindow::current());
}

void Window::resizeEvent(QResizeEvent *)
{
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
}
