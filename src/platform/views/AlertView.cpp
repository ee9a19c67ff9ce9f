/*
 * Shows a modal alert as a dimmed overlay covering the key window, with a centred panel built on
 * the first show(). Shown alerts sit in a shared list of guarded pointers, most recent last.
 * Button clicks and Return or Escape all go through clickButton, which tells the delegate and then
 * dismisses; dismissal removes the alert from the list, hands the keyboard to the alert beneath or
 * back to the saved focus, hides it and deletes it later. The dismissed flag turns every later
 * click, key or show into a no-op.
 */
#include "platform/views/AlertView.h"

#include "platform/views/KeyWindow.h"
#include "platform/views/SavedFocus.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int PanelWidth = 270;

// Pointers of deleted alerts turn null; visibleAlert drops those before reading the last entry.
QList<QPointer<AlertView>> &shownAlerts()
{
    static QList<QPointer<AlertView>> list;
    return list;
}
}

struct AlertView::Private
{
    QString title;
    QString message;
    std::weak_ptr<AlertViewDelegate> delegate;
    QStringList buttons;
    int cancelIndex = -1;
    Style style = Style::Default;
    QWidget *panel = nullptr;
    QLineEdit *textField = nullptr;
    QList<QPushButton *> buttonWidgets;
    bool dismissed = false;
    // Where the keyboard was before the alert took it (a form's field); it goes back there.
    SavedFocus previousFocus;
};

AlertView::AlertView(const QString &title, const QString &message, std::weak_ptr<AlertViewDelegate> delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("alertView"));
    d->title = title;
    d->message = message;
    d->delegate = std::move(delegate);
    // A null title means no cancel button, while an empty non-null one still makes a blank button
    // at index 0; without a cancel the other buttons start at 0.
    if (!cancelButtonTitle.isNull()) {
        d->buttons.append(cancelButtonTitle);
        d->cancelIndex = 0;
    }
    d->buttons.append(otherButtonTitles);
    // Takes the keyboard while shown, so that Return and Escape reach it rather than the screen.
    setFocusPolicy(Qt::StrongFocus);
}

AlertView::~AlertView()
{
    shownAlerts().removeAll(this);
}

QString AlertView::title() const
{
    return d->title;
}

QString AlertView::message() const
{
    return d->message;
}

QStringList AlertView::buttonTitles() const
{
    return d->buttons;
}

int AlertView::cancelButtonIndex() const
{
    return d->cancelIndex;
}

AlertView::Style AlertView::alertViewStyle() const
{
    return d->style;
}

void AlertView::setAlertViewStyle(Style style)
{
    d->style = style;
    // Made once and kept hidden until buildPanel moves it into the panel, so it can be filled in
    // before show().
    if (style == Style::PlainTextInput && !d->textField) {
        d->textField = new QLineEdit(this);
        d->textField->setObjectName(QStringLiteral("alertTextField"));
        d->textField->hide();
    }
}

QLineEdit *AlertView::textFieldAtIndex(int index) const
{
    return index == 0 && d->style == Style::PlainTextInput ? d->textField : nullptr;
}

void AlertView::buildPanel()
{
    d->panel = new QWidget(this);
    d->panel->setObjectName(QStringLiteral("alertPanel"));
    d->panel->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(d->panel);
    layout->setContentsMargins(16, 18, 16, 10);
    layout->setSpacing(8);

    if (!d->title.isEmpty()) {
        auto *title = new QLabel(d->title, d->panel);
        title->setObjectName(QStringLiteral("alertTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        layout->addWidget(title);
    }
    if (!d->message.isEmpty()) {
        auto *message = new QLabel(d->message, d->panel);
        message->setObjectName(QStringLiteral("alertMessage"));
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        message->setTextFormat(Qt::PlainText);
        layout->addWidget(message);
    }
    if (d->textField) {
        d->textField->setParent(d->panel);
        d->textField->show();
        layout->addWidget(d->textField);
    }

    // Two buttons side by side, any other number stacked.
    auto *row = new QBoxLayout(d->buttons.size() == 2 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row->setSpacing(6);
    for (int i = 0; i < d->buttons.size(); ++i) {
        auto *button = new QPushButton(d->buttons.at(i), d->panel);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        button->setProperty("cancelButton", i == d->cancelIndex);
        button->setFlat(true);
        // Each button passes its own index, so a click takes the same path as a key press.
        connect(button, &QPushButton::clicked, this, [this, i] { clickButton(i); });
        d->buttonWidgets.append(button);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void AlertView::clickButton(int buttonIndex)
{
    if (d->dismissed)
        return;
    // The delegate may delete the alert; the guard keeps dismissal off a destroyed object.
    QPointer<AlertView> guard(this);
    if (auto delegate = d->delegate.lock())
        delegate->clickedButtonAtIndex(this, buttonIndex);
    if (guard)
        dismissWithClickedButtonIndex(buttonIndex, true);
}

void AlertView::show()
{
    // A dismissed alert never reappears and a built panel means it is already up, so show() acts
    // once.
    if (d->dismissed || d->panel)
        return;
    buildPanel();
    // Parented to the key window, the overlay covers it and follows its resizes through the event
    // filter; with no key window it stays a top-level widget of fixed size.
    if (QWidget *window = KeyWindow::current()) {
        setParent(window);
        window->installEventFilter(this);
        setGeometry(window->rect());
    } else {
        resize(320, 568);
    }
    layoutPanel();
    shownAlerts().append(this);
    // Recorded before show() and raise() so that the widget beneath is saved, not the alert.
    d->previousFocus = SavedFocus::inside(parentWidget(), this);
    QWidget::show();
    raise();
    takeKeyboard();
}

void AlertView::takeKeyboard()
{
    if (d->textField)
        d->textField->setFocus();
    else
        setFocus();
}

void AlertView::dismissWithClickedButtonIndex(int, bool)
{
    if (d->dismissed)
        return;
    d->dismissed = true;
    // Removed first, so visibleAlert finds the next alert rather than this one.
    shownAlerts().removeAll(this);
    // The alert beneath, if any, is the one the keys are for now; else the widget that had them.
    // Given back before the alert hides, which would hand the keyboard along the tab order.
    if (AlertView *beneath = visibleAlert())
        beneath->takeKeyboard();
    else
        d->previousFocus.giveBack(this);
    hide();
    deleteLater();
}

AlertView *AlertView::visibleAlert()
{
    auto &list = shownAlerts();
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.last().data();
}

void AlertView::layoutPanel()
{
    if (!d->panel)
        return;
    // An overlay 400 wide gives min(270, 360) = 270; one 150 wide gives 110; below 140 the panel
    // stays 100 wide. Height is what the contents need, capped at the overlay height less 20 but
    // not below 100.
    const int width = qMin(PanelWidth, qMax(100, this->width() - 40));
    // Measured with the fonts of the style sheet, at the panel's own width: the wrapped message
    // needs its height for that width, whatever the number of its lines.
    d->panel->ensurePolished();
    QLayout *layout = d->panel->layout();
    layout->activate();
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalSizeHint().height();
    const int height = qMin(needed, qMax(100, this->height() - 20));
    d->panel->setFixedSize(width, height);
    d->panel->move((this->width() - width) / 2, (this->height() - height) / 2);
}

int AlertView::defaultButtonIndex() const
{
    // Cancel plus two others gives 1; two others alone give 0; a lone cancel gives 0 by the
    // single-button rule; no buttons give -1.
    const int firstOther = d->cancelIndex + 1;
    if (firstOther < d->buttons.size())
        return firstOther;
    return d->buttons.size() == 1 ? 0 : -1;
}

int AlertView::escapeButtonIndex() const
{
    if (d->cancelIndex >= 0)
        return d->cancelIndex;
    // With no cancel button and two or more buttons, Escape presses nothing.
    return d->buttons.size() == 1 ? 0 : -1;
}

bool AlertView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void AlertView::resizeEvent(QResizeEvent *)
{
    layoutPanel();
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
}

void AlertView::mousePressEvent(QMouseEvent *event)
{
    // Modal: touches outside the panel reach nothing.
    event->accept();
}

void AlertView::keyPressEvent(QKeyEvent *event)
{
    int index = -1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button the user moved the focus to is the one Return presses, as in a dialog.
        index = d->buttonWidgets.indexOf(qobject_cast<QPushButton *>(focusWidget()));
        if (index < 0)
            index = defaultButtonIndex();
        break;
    case Qt::Key_Escape:
        index = escapeButtonIndex();
        break;
    default:
        break;
    }
    // Modal: no key reaches the screen beneath.
    event->accept();
    // d->panel is null before show(), so keys sent earlier press nothing.
    if (index >= 0 && d->panel && !d->dismissed)
        clickButton(index);
}
