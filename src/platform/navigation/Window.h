#pragma once

#include <QRectF>
#include <QWidget>
#include <memory>

class Screen;

// The application's top-level window, the size of the main screen in points. Its root screen's
// view fills it; alerts overlay the key window.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const QRectF &frame = QRectF());
    ~Window() override;

    std::shared_ptr<Screen> rootViewController() const;
    void setRootViewController(std::shared_ptr<Screen> root);

    // Shows the window and makes it the one alerts appear in.
    void makeKeyAndVisible();
    static Window *keyWindow();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void detachRoot();

    std::shared_ptr<Screen> m_root;
};
