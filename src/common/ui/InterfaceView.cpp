#include "common/ui/InterfaceView.h"

#include "platform/views/ViewStyle.h"

// Loads the named interface file into itself, takes the loaded content's size, and gives both the
// content and itself a transparent background. When nothing loads, the view keeps its own size and
// only its own background is cleared.
InterfaceView::InterfaceView(const QString &interfaceName, QWidget *parent)
    : QWidget(parent)
    , m_interfaceName(interfaceName)
{
    setObjectName(interfaceName);
    m_content = InterfaceOutlets::load(interfaceName, this);
    if (m_content) {
        resize(m_content->size());
        m_content->move(0, 0);
        ViewStyle::setBackgroundColor(m_content, Qt::transparent);
    }
    ViewStyle::setBackgroundColor(this, Qt::transparent);
}
