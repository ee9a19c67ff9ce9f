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
    , m_mmMainFX(x)
    , m_mmMainFY(y)
{
}

void CityPanel::initView()
{
    m_vFX = m_mmMainFX;
    m_vFY = m_mmMainFY;
    m_clearImg = new ImageView(QRect(m_vFX, m_vFY, kPanelWidth, kPanelHeight), m_view);
    m_clearImg->setObjectName(QStringLiteral("_clearImg"));
    m_clearImg->setBackgroundColor(QColor(56, 92, 99, qRound(0.9 * 255)));
    ViewStyle::setUserInteractionEnabled(m_clearImg, false);
    m_clearImg->hide();

    // All buttons start on one another at the first button's place; a later one lies above.
    for (const Choice &choice : std::as_const(m_choices)) {
        auto *button = new Button(QRect(kButtonX, m_vFY, kButtonWidth, kButtonHeight), m_view);
        button->setObjectName(choice.operation);
        button->setTitle(choice.label);
        ViewStyle::setAlpha(button, 0);
        connect(button, &QAbstractButton::clicked, this, [select = choice.select] { select(); });
        button->show();
        button->raise();
        m_buttons.append(button);
    }
}

void CityPanel::rightNavBtn()
{
    // The backdrop switches at once; the buttons fan out into their column (or stay there) while
    // they fade in or out.
    m_clearImg->setVisible(m_clearFlag);
    animateButtons(m_clearFlag ? 1 : 0);
    m_clearFlag = !m_clearFlag;
}

void CityPanel::close()
{
    m_clearFlag = false;
    rightNavBtn();
}

void CityPanel::animateButtons(double alpha)
{
    auto *animation = new ViewAnimation(kAnimationSeconds, 0, ViewAnimationOptions{true, true});
    for (int k = 0; k < m_buttons.size(); ++k)
        animation->translate(m_buttons[k], QPointF(0, kButtonStep * k)).fade(m_buttons[k], alpha);
    animation->start();
}
