// A bare Qt window of the phone's size (320 x 568 points): the reference of scripts/measure-startup.
// It prints "painted <ns>" (monotonic clock) once its first frame is on screen and stays open.
#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_reported)
            return;
        m_reported = true;
        // The frame is flushed when this paint pass ends, before the next turn of the loop.
        QTimer::singleShot(0, this, [] {
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("painted %lld\n", static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
            std::fflush(stdout);
        });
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
