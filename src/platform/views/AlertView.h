#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class AlertView;

class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
};

// A modal alert in the key window: title, message, the cancel button (index 0 when given) and the
// other buttons after it. show() returns at once; the alert deletes itself once a button dismissed it.
// The delegate is held weakly: a screen that is gone is not called. Object names: "alertTitle",
// "alertMessage", "alertButton0", "alertButton1", ..., "alertTextField".
// The keyboard works as in a desktop dialog: Return (also in the text field) taps the default
// button, the first of the other buttons, and Escape taps the cancel button; an alert with a
// single button takes both keys for it.
class AlertView : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Default, PlainTextInput };

    AlertView(const QString &title, const QString &message, std::weak_ptr<AlertViewDelegate> delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    QString title() const;
    QString message() const;
    QStringList buttonTitles() const;
    int cancelButtonIndex() const; // -1 without a cancel button

    Style alertViewStyle() const;
    void setAlertViewStyle(Style style);
    QLineEdit *textFieldAtIndex(int index) const;

    void show();
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    // The alert currently shown in the key window, if any (the most recent one).
    static AlertView *visibleAlert();

    // What a tap on a button does: tells the delegate, then dismisses the alert.
    void clickButton(int buttonIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPanel();
    void layoutPanel();
    void takeKeyboard();
    int defaultButtonIndex() const;
    int escapeButtonIndex() const;

    struct Private;
    std::unique_ptr<Private> d;
};
