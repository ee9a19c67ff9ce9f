// A bare Qt window of the phone's size (320 x 568 points), reporting its first painted frame.
#include "FirstFrame.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

namespace {
class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (!m_reported) {
            m_reported = true;
            reportFrameAndQuit();
        }
    }

private:
    bool m_reported = false;
};
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(320, 568);
    window.show();
    return QApplication::exec();
}
