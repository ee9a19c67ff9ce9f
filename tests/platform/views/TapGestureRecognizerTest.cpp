#include "support/TableDriver.h"
#include "support/WaitUntil.h"

#include "platform/views/Label.h"
#include "platform/views/ScrollView.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/TextView.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A text view with a tap recogniser inside tall scrolling content, as a form inside a scroll view.
class TapGestureRecognizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("testWindow"));
        window->resize(320, 568);
        scroll = new ScrollView(window.get());
        scroll->setObjectName(QStringLiteral("scroll"));
        scroll->setGeometry(0, 0, 320, 568);
        scroll->setContentSize(QSizeF(320, 2000));
        text = new TextView(scroll->contentView());
        text->setObjectName(QStringLiteral("askField"));
        scroll->setContentFrame(text, QRect(10, 100, 300, 150));
        text->setText(QStringLiteral("不要超过300字"));
        tap = new TapGestureRecognizer(text);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        spinEventLoop();
    }

    std::unique_ptr<QWidget> window;
    ScrollView *scroll = nullptr;
    TextView *text = nullptr;
    QPointer<TapGestureRecognizer> tap;
    TableDriver driver;
};

TEST_F(TapGestureRecognizerTest, ATapIsRecognisedAndTheViewStillGetsIt)
{
    QSignalSpy taps(tap.data(), &TapGestureRecognizer::tapped);
    EXPECT_EQ(tap->view(), text);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(taps.count(), 1);
    EXPECT_TRUE(text->hasFocus()) << "the text view took the press as well";

    // A quick second tap, which the window reports as a double click, is a second tap.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(taps.count(), 2);

    // Anything added to the view later is part of it.
    auto *badge = new Label(QRect(200, 10, 60, 20), text);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setText(QStringLiteral("300"));
    badge->show();
    QTest::mouseClick(badge, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps.count(), 3);
}

TEST_F(TapGestureRecognizerTest, MovingOffOrLeavingTheViewIsNoTap)
{
    QSignalSpy taps(tap.data(), &TapGestureRecognizer::tapped);
    QWidget *viewport = text->viewport();

    // Sideways: no scroll view takes it, and the finger moved too far for a tap.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseMove(viewport, QPoint(80, 42));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(80, 42));
    EXPECT_EQ(taps.count(), 0);

    // Released outside the view.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 400));
    EXPECT_EQ(taps.count(), 0);

    // A small tremble is still a tap.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseMove(viewport, QPoint(52, 42));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(52, 42));
    EXPECT_EQ(taps.count(), 1);
}

TEST_F(TapGestureRecognizerTest, ADragThatStartsOnTheViewScrollsTheScrollViewUnderIt)
{
    QSignalSpy taps(tap.data(), &TapGestureRecognizer::tapped);
    ASSERT_EQ(scroll->contentOffset(), QPointF(0, 0));
    // An upward drag starts near the bottom of the scroll view: put the text view there, so the
    // press lands on it.
    scroll->setContentFrame(text, QRect(10, 450, 300, 150));
    driver.dragTo(scroll, 120);
    driver.release();
    EXPECT_EQ(scroll->contentOffset().y(), 120);
    EXPECT_EQ(taps.count(), 0);

    // The recogniser goes with its view.
    delete text;
    EXPECT_TRUE(tap.isNull());
}

} // namespace
