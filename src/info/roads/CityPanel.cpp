#include "info/roads/CityPanel.h"

#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewStyle.h"

#include <QWidget>

namespace {
// The panel is laid out for a screen 320 points wide, whatever the screen's width.
constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 504;
constexpr int kButtonX = 202;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 40;
constexpr int kButtonStep = 30;
constexpr double kAnimationSeconds = 0.35;
}

CityPanel::CityPanel(QWidget *view, int x, int y, QList<Choice> choices)
    : QObject(view)
    , m_view(view)
    , m_choices(std::move(choices))
    , _mmMainFX(x)
    , _mmMainFY(y)
{
}

void CityPanel::initView()
{
    _vFX = _mmMainFX;
    _vFY = _mmMainFY;
    _clearImg = new ImageView(QRect(_vFX, _vFY, kPanelWidth, kPanelHeight), m_view);
    _clearImg->setObjectName(QStringLiteral("_clearImg"));
    _clearImg->setBackgroundColor(QColor(56, 92, 99, qRound(0.9 * 255)));
    ViewStyle::setUserInteractionEnabled(_clearImg, false);
    _clearImg->hide();

    // All buttons start on one another at the first button's place; a later one lies above.
    for (const Choice &choice : std::as_const(m_choices)) {
        auto *button = new Button(QRect(kButtonX, _vFY, kButtonWidth, kButtonHeight), m_view);
        button->setObjectName(choice.operation);
        button->setTitle(choice.label);
        ViewStyle::setAlpha(button, 0);
        connect(button, &QAbstractButton::clicked, this, [select = choice.select] { select(); });
        button->show();
        button->raise();
        _buttons.append(button);
    }
}

void CityPanel::rightNavBtn()
{
    // The backdrop switches at once; the buttons fan out into their column (or stay there) while
    // they fade in or out.
    _clearImg->setVisible(_clearFlag);
    animateButtons(_clearFlag ? 1 : 0);
    _clearFlag = !_clearFlag;
}

void CityPanel::close()
{
    _clearFlag = false;
    rightNavBtn();
}

void CityPanel::animateButtons(double alpha)
{
    auto *animation = new ViewAnimation(kAnimationSeconds, 0, ViewAnimationOptions{true, true});
    for (int k = 0; k < _buttons.size(); ++k)
        animation->translate(_buttons[k], QPointF(0, kButtonStep * k)).fade(_buttons[k], alpha);
    animation->start();
}
