/*
 * Keeps each view's styling state as dynamic properties on the widget itself and applies it
 * through Qt's own means: a palette for the background, a mask for rounded corners, an opacity
 * effect for alpha, a move for translation and the mouse-transparency attribute for touchability.
 * Alpha and the interaction setting meet in refreshTouchability, which both setters call last, so
 * a nearly transparent view lets touches through whatever its own setting. Rounded clipping
 * follows resizes through a filter object parented to the view.
 */
#include "platform/views/ViewStyle.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>
#include <QWidget>

namespace {
const char *const AlphaProperty = "tavrinAlpha";
const char *const OriginProperty = "tavrinFrameOrigin";
const char *const TranslationProperty = "tavrinTranslation";
const char *const InteractionProperty = "tavrinUserInteraction";
const char *const TagProperty = "tavrinTag";
const char *const RadiusProperty = "tavrinCornerRadius";

// A zero or negative radius, or an empty view, clears any mask instead of setting one.
void applyCornerMask(QWidget *view)
{
    const double radius = view->property(RadiusProperty).toDouble();
    if (radius <= 0 || view->size().isEmpty()) {
        view->clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(view->rect()), radius, radius);
    view->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

// Keeps a rounded clip in step with the view's size.
class CornerClip : public QObject
{
public:
    // Parented to the view, so it goes with it; the object name lets setCornerRadius find an
    // existing clip and not install a second filter.
    explicit CornerClip(QWidget *view)
        : QObject(view)
    {
        setObjectName(QStringLiteral("tavrinCornerClip"));
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            applyCornerMask(static_cast<QWidget *>(watched));
        return false;
    }
};

}

namespace ViewStyle {

void setBackgroundColor(QWidget *view, const QColor &color)
{
    // The application's style sheet keeps the palette a widget had when it was first polished and
    // puts it back when the widget is polished again (moved into another window, a screen pushed):
    // a colour set after the first polish must be taken in by a fresh polish, or it is lost.
    const bool polished = view->testAttribute(Qt::WA_WState_Polished);
    if (polished)
        view->style()->unpolish(view);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    view->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    if (polished)
        view->style()->polish(view);
}

void setCornerRadius(QWidget *view, double radius, bool clip)
{
    // Without clip the stored radius is 0, so a clip already installed stays but clears the mask
    // on each resize.
    view->setProperty(RadiusProperty, clip ? radius : 0.0);
    if (clip && !view->findChild<CornerClip *>(QStringLiteral("tavrinCornerClip"), Qt::FindDirectChildrenOnly))
        new CornerClip(view);
    applyCornerMask(view);
}

double alpha(const QWidget *view)
{
    const QVariant value = view->property(AlphaProperty);
    // A view whose alpha was never set reads as fully opaque.
    return value.isValid() ? value.toDouble() : 1.0;
}

void setAlpha(QWidget *view, double alpha)
{
    alpha = qBound(0.0, alpha, 1.0);
    // Remember the view's own interaction setting before alpha first changes it.
    view->setProperty(InteractionProperty, isUserInteractionEnabled(view));
    view->setProperty(AlphaProperty, alpha);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    // At full opacity the effect is removed rather than left at 1, and values are clamped first,
    // so 1.5 acts as 1.0.
    if (alpha >= 1.0) {
        if (effect)
            view->setGraphicsEffect(nullptr);
    } else {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(view);
            view->setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha);
    }
    refreshTouchability(view);
}

QPointF translation(const QWidget *view)
{
    return view->property(TranslationProperty).toPointF();
}

void setTranslation(QWidget *view, const QPointF &translation)
{
    // The origin is pos() at the first non-zero translation. Example: pos (10,20) and translation
    // (5,0) move the view to (15,20); translation (0,0) moves it back to (10,20) and forgets the
    // origin, so a later frame move becomes the next origin.
    QVariant origin = view->property(OriginProperty);
    if (!origin.isValid()) {
        origin = QPointF(view->pos());
        view->setProperty(OriginProperty, origin);
    }
    view->setProperty(TranslationProperty, translation);
    view->move((origin.toPointF() + translation).toPoint());
    if (translation.isNull())
        view->setProperty(OriginProperty, QVariant());
}

void setUserInteractionEnabled(QWidget *view, bool enabled)
{
    view->setProperty(InteractionProperty, enabled);
    refreshTouchability(view);
}

bool isUserInteractionEnabled(const QWidget *view)
{
    const QVariant interaction = view->property(InteractionProperty);
    // Until a setting is stored, the mouse-transparency attribute stands for it.
    return interaction.isValid() ? interaction.toBool() : !view->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void refreshTouchability(QWidget *view)
{
    const bool enabled = isUserInteractionEnabled(view);
    view->setProperty(InteractionProperty, enabled);
    // An alpha below 0.01 lets touches through even when interaction is enabled; the stored
    // setting keeps the view's own choice once the attribute no longer shows it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled || alpha(view) < 0.01);
}

int tag(const QObject *view)
{
    return view->property(TagProperty).toInt();
}

void setTag(QObject *view, int tag)
{
    view->setProperty(TagProperty, tag);
}

QWidget *viewWithTag(QWidget *root, int tag)
{
    if (!root)
        return nullptr;
    if (ViewStyle::tag(root) == tag)
        return root;
    // findChildren searches every descendant, not only direct children; an untagged view reads as
    // tag 0.
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (ViewStyle::tag(child) == tag)
            return child;
    }
    return nullptr;
}

}
