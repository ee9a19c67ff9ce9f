#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class Button;
class ImageView;
class QWidget;

// The city menu behind a list's right bar button "城市": a translucent backdrop over the list and a
// column of choice buttons at its right that fan out from the first button's place. The lists that
// offer it differ only in their choices. Touches pass through the backdrop to the list beneath.
class CityPanel : public QObject
{
    Q_OBJECT
public:
    struct Choice
    {
        QString label;
        // The button's object name: the screen operation it stands for.
        QString operation;
        std::function<void()> select;
    };

    // The panel lies on the view, its top-left corner at (x, y); it is built by initView().
    CityPanel(QWidget *view, int x, int y, QList<Choice> choices);

    void initView();
    // Shows the panel when it is hidden, hides it when it is shown.
    void rightNavBtn();
    // After a choice: always ends hidden.
    void close();

    bool isShown() const { return !m_clearFlag; }
    ImageView *backdrop() const { return m_clearImg; }
    const QList<Button *> &buttons() const { return m_buttons; }

private:
    void animateButtons(double alpha);

    QWidget *m_view;
    QList<Choice> m_choices;
    ImageView *m_clearImg = nullptr;
    // True while the next tap on "城市" shows the panel.
    bool m_clearFlag = true;
    QList<Button *> m_buttons;
    int m_mmMainFX;
    int m_mmMainFY;
    int m_vFX = 0;
    int m_vFY = 0;
};
