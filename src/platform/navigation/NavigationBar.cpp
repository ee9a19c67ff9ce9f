/*
 * Builds the bar's widgets: a title label plus back and right flat buttons, both hidden until
 * showItems fills them from the top item and the item below. Layout is redone on each showItems
 * and resize, keeping all three in the strip below the status bar. The back button only emits
 * backTapped, which tapBack reaches too by clicking it. The right button triggers whichever
 * BarButtonItem showItems last stored. Translucency lives in m_translucent and is mirrored into a
 * dynamic property for style rules.
 */
#include "platform/navigation/NavigationBar.h"

#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/navigation/private/NavigationTitleLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int StatusBarHeight = 20;
// With Height 64 this leaves the 44-point bar below the 20-point status strip.
constexpr int BarHeight = NavigationBar::Height - StatusBarHeight;
constexpr int SideMargin = 8;

QIcon chevronIcon()
{
    // Drawn at twice the 13x21 size with a device pixel ratio of 2, so it lays out as 13x21 yet
    // stays sharp on dense screens.
    QPixmap pixmap(QSize(13, 21) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x00, 0x7a, 0xff), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(11, 2);
    path.lineTo(2.5, 10.5);
    path.lineTo(11, 19);
    painter.drawPath(path);
    return QIcon(pixmap);
}
}

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    setAttribute(Qt::WA_StyledBackground);
    // Matches m_translucent's initial true, so the first style pass already sees it.
    setProperty("translucent", true);

    m_title = new NavigationTitleLabel(this);
    m_title->setObjectName(QStringLiteral("navigationTitle"));

    m_back = new QPushButton(this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setIcon(chevronIcon());
    m_back->setIconSize(QSize(13, 21));
    m_back->setFlat(true);
    m_back->setCursor(Qt::PointingHandCursor);
    // A tap on the bar leaves the keyboard with the field that has it.
    m_back->setFocusPolicy(Qt::NoFocus);
    m_back->hide();
    connect(m_back, &QPushButton::clicked, this, &NavigationBar::backTapped);

    m_right = new QPushButton(this);
    m_right->setObjectName(QStringLiteral("rightBarButton"));
    m_right->setFlat(true);
    m_right->setCursor(Qt::PointingHandCursor);
    m_right->setFocusPolicy(Qt::NoFocus);
    m_right->hide();
    // m_rightItem is a QPointer: a click after that item was deleted finds null and does nothing.
    connect(m_right, &QPushButton::clicked, this, [this] {
        if (m_rightItem)
            m_rightItem->trigger();
    });
}

bool NavigationBar::tapBack()
{
    if (m_back->isHidden())
        return false;
    m_back->click();
    return true;
}

bool NavigationBar::isTranslucent() const
{
    return m_translucent;
}

void NavigationBar::setTranslucent(bool translucent)
{
    if (translucent == m_translucent)
        return;
    m_translucent = translucent;
    setProperty("translucent", translucent);
    // Unpolish then polish, so style rules keyed on the translucent property are applied again.
    style()->unpolish(this);
    style()->polish(this);
    Q_EMIT translucencyChanged(translucent);
}

void NavigationBar::showItems(NavigationItem *topItem, NavigationItem *backItem, const QString &backFallbackTitle)
{
    m_title->setText(topItem ? topItem->title() : QString());

    if (backItem) {
        BarButtonItem *back = backItem->backBarButtonItem();
        // The text comes from the back item of the screen below, or from the caller's fallback
        // when that item has none.
        m_back->setText(back ? back->title() : backFallbackTitle);
        m_back->show();
    } else {
        m_back->setText(QString());
        m_back->hide();
    }

    m_rightItem = topItem ? topItem->rightBarButtonItem() : nullptr;
    m_right->setText(m_rightItem ? m_rightItem->title() : QString());
    m_right->setVisible(m_rightItem != nullptr);
    layoutItems();
}

void NavigationBar::resizeEvent(QResizeEvent *)
{
    layoutItems();
}

void NavigationBar::layoutItems()
{
    const int top = StatusBarHeight;
    // Each side button gets at most a third of the bar, e.g. 106 on a 320-wide bar.
    const int maxSide = width() / 3;
    int left = SideMargin;
    if (!m_back->isHidden()) {
        const int w = qMin(maxSide, m_back->sizeHint().width());
        m_back->setGeometry(SideMargin / 2, top, w, BarHeight);
        left = SideMargin / 2 + w;
    }
    int right = SideMargin;
    if (!m_right->isHidden()) {
        // The right button gets SideMargin of padding on top of its hint.
        const int w = qMin(maxSide, m_right->sizeHint().width() + SideMargin);
        m_right->setGeometry(width() - SideMargin / 2 - w, top, w, BarHeight);
        right = SideMargin / 2 + w;
    }
    // The title stays centred on the bar: equal room on both sides.
    const int side = qMax(left, right);
    m_title->setGeometry(side, top, qMax(0, width() - 2 * side), BarHeight);
}
