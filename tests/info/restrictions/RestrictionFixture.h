#pragma once

#include "platform/navigation/Screen.h"
#include "support/ScreenFixture.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

class Button;
class HeldReply;
class Label;
class TableView;

// A screen of the city restrictions, opened on a navigation stack and talking to the stand-in;
// whatever a test does not script has no data.
class RestrictionFixture : public ScreenFixture
{
protected:
    void SetUp() override;
    // Requests still on their way hold their screens: they end (a failure shows and is
    // dismissed) before the window and the service go.
    void releaseScreens() override;

    // Pushes the screen and waits until it is on top.
    void show(std::shared_ptr<Screen> screen);
    void pop();

    void script(const QString &target, const QByteArray &body);
    void scriptFailure(const QString &target);
    // The reply (or the failure) waits until held lets it go.
    void hold(const QString &target, const QByteArray &body, HeldReply &held);
    void holdFailure(const QString &target, HeldReply &held);
    // Every request target received so far, in order.
    QStringList targets() const;
    bool waitForTarget(const QString &target, int timeoutMs = 5000) const;

    // Taps the button, then picks a row of the picker it shows (or cancels it for row -1).
    bool pick(Button *button, int row);
    static QStringList pickerRows();
    // The text of each row of a one-section table, "<no cell>" for a row not in sight.
    static QStringList rowTexts(TableView *table);

    static QString labelText(QWidget *root, const QString &objectName);

    std::vector<std::weak_ptr<Screen>> shown;
};

QByteArray json(const char *text);
