/*
 * Checks the platform's view widgets against the behaviour the screens rely on: how a Label wraps,
 * truncates and sizes its text, how a Button falls back between states and places its parts
 * through overridable rectangles, which views let taps reach what lies beneath, and how corner
 * clipping, image content modes, page dots and the activity indicator behave. Most cases build a
 * widget directly and inspect its state or a grab() of it. The touch case uses AppFixture to show
 * a Screen in a window and UiDriver to tap. The label table reuses one widget, so each row sets
 * size, text and line count again before reading the result.
 */
#include "support/AppFixture.h"

#include "platform/views/ActivityIndicator.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/ViewStyle.h"

#include "support/ThreadCpuClock.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPixmap>
#include <cmath>

namespace {

// One 120-pixel-wide label runs every row. The table expects one line in a height of 20 and two
// lines in a height of 40, so the height alone can cut off an unlimited label.
TEST(LabelTest, WrapsAndTruncatesAtTheTailOfTheLastLine)
{
    Label label(QRect(0, 0, 120, 200));
    label.setFontSize(14);
    const QString longText = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
    const QString ellipsis = QStringLiteral("…");

    struct Case
    {
        const char *name;
        QString text;
        int lines;
        int height;
        int expectedCount; // 0: as many as the text needs
        bool truncated;
    };
    const Case cases[] = {
        {"short text on one line", QStringLiteral("石家庄"), 1, 20, 1, false},
        {"one line cut at the tail", longText, 1, 20, 1, true},
        {"two lines, the second cut", longText, 2, 200, 2, true},
        {"unlimited lines, all of it", longText, 0, 200, 0, false},
        {"unlimited lines limited by the height", longText, 0, 40, 2, true},
        {"line feeds start new lines", QStringLiteral("a\nb\nc"), 0, 200, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The label is resized before the text and line count are set, so the layout read below
        // uses this row's height rather than the last row's.
        label.resize(120, c.height);
        label.setText(c.text);
        label.setNumberOfLines(c.lines);
        const QStringList lines = label.visibleLines();
        const QFontMetrics metrics(label.font());
        if (c.expectedCount > 0) {
            // The visible lines are joined with '|' in the failure message so the places where the
            // text wrapped can be seen.
            ASSERT_EQ(lines.size(), c.expectedCount) << lines.join(QLatin1Char('|')).toStdString();
        }
        // This holds for every row, including those with an expectedCount of 0, so lines.last()
        // below always has a line to read.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.last().endsWith(ellipsis), c.truncated);
        // Every line must fit the 120-pixel width, and that includes a last line that carries the
        // ellipsis.
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 120);
        // A row that is not truncated must show all of its text. Line feeds are removed from both
        // sides, so the check passes whether or not the visible lines keep them.
        if (!c.truncated) {
            EXPECT_EQ(lines.join(QString()).remove(QLatin1Char('\n')), QString(c.text).remove(QLatin1Char('\n')));
        }
    }
}

TEST(LabelTest, AHugeTextLaysOutOnlyTheLinesItShows)
{
    const QString sentence = QStringLiteral("这是一段很长的描述，text with words; ");
    // The repeat count is 4·1024·1024 divided by the sentence length, which gives about four
    // million UTF-16 units. The other two texts have the same size, so only the way each one
    // breaks differs.
    const QString words = sentence.repeated(4 * 1024 * 1024 / sentence.size());
    const QString unbroken = QString(4 * 1024 * 1024, QLatin1Char('x'));
    const QString shortLines = QStringLiteral("行\n").repeated(2 * 1024 * 1024);
    const struct { const char *name; QString text; int lines; } cases[] = {
        {"one paragraph of words", words, 20},
        {"no place to break", unbroken, 40},
        {"a line feed every character", shortLines, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Label label(QRect(0, 0, 300, 2000));
        label.setFontSize(12);
        label.setNumberOfLines(c.lines);
        // The clock starts before setText, so the time counts the text change, the first read of
        // the lines and the five paints.
        const ThreadCpuClock clock;
        label.setText(c.text);
        QStringList lines = label.visibleLines();
        // Each grab() renders the widget, so each one runs a full paint of the label.
        for (int i = 0; i < 5; ++i)
            label.grab(); // each paint
        lines = label.visibleLines();
        // Wrapping the whole text takes tens of seconds of processor time; a few lines, milliseconds.
        EXPECT_LT(clock.elapsedMilliseconds(), 10000);
        ASSERT_EQ(lines.size(), c.lines);
        // The first visible line is a prefix of the text, so the visible lines come from the start
        // of the text, not from somewhere in it.
        EXPECT_TRUE(c.text.startsWith(lines.first())) << lines.first().toStdString();
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…"))) << lines.last().toStdString();
        const QFontMetrics metrics(label.font());
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 300);
        // The fitted height is the line count times the line spacing, rounded up; with 20 lines
        // and a spacing of s it is ceil(20·s). The 100 passed as the height plays no part in the
        // expected value.
        EXPECT_EQ(label.sizeThatFits(QSize(300, 100)).height(), int(std::ceil(c.lines * QFontMetricsF(label.font()).lineSpacing())));
    }
}

TEST(LabelTest, FontSizeIsInPixels)
{
    Label label;
    label.setFontSize(12);
    EXPECT_EQ(label.font().pixelSize(), 12);
    label.setText(QStringLiteral("测试"));
    // One line of text measures ceil(lineSpacing) pixels high for the 12-pixel font.
    EXPECT_EQ(label.sizeThatFits(QSize(300, 100)).height(), int(std::ceil(QFontMetricsF(label.font()).lineSpacing())));
}

TEST(LabelTest, FontSizeSurvivesBeingShownInAParentUnderTheStyleSheet)
{
    // The application's style sheet gives a child its parent's font when the child is polished,
    // which happens when a label made and filled beforehand is first shown.
    ASSERT_FALSE(qApp->styleSheet().isEmpty());
    // The parent is shown first, so the label's own show below is the one that triggers the
    // polish.
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    auto *label = new Label;
    label->setBoldFontSize(12);
    label->setText(QStringLiteral("测试"));
    // The font is set before the label gets its parent, so the polish on show is the step that
    // could replace it.
    label->setParent(&parent);
    label->show();
    // The polish is forced here instead of waiting for the event loop, so the font is read after
    // the style sheet has been applied.
    label->ensurePolished();
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_TRUE(label->font().bold());
    // A second round uses a new size and a freshly shown parent, so a later polish also has to
    // keep the font the label was given.
    label->setFontSize(14);
    auto *other = new QWidget(&parent);
    label->setParent(other);
    other->show();
    label->show();
    EXPECT_EQ(label->font().pixelSize(), 14);
}

// A button that lays out its image and title in the two halves.
class SplitButton : public Button
{
public:
    using Button::Button;
    // Returns the top half of the content rectangle and counts the call, so the paint test can see
    // that Button used this override.
    QRect imageRectForContentRect(const QRect &content) const override
    {
        ++imageRectCalls;
        return QRect(content.topLeft(), QSize(content.width(), content.height() / 2));
    }
    // Returns the bottom half. Its top is half the content height, measured from y = 0 and not
    // from the content's own top.
    QRect titleRectForContentRect(const QRect &content) const override
    {
        ++titleRectCalls;
        return QRect(content.left(), content.height() / 2, content.width(), content.height() / 2);
    }
    // The counters are mutable because the overrides are const.
    mutable int imageRectCalls = 0;
    mutable int titleRectCalls = 0;
};

TEST(ButtonTest, StatesFallBackToTheNormalLook)
{
    Button button;
    button.setTitle(QStringLiteral("普通"));
    button.setTitle(QStringLiteral("选中"), Button::State::Selected);
    QImage normal(10, 10, QImage::Format_ARGB32);
    normal.fill(Qt::red);
    button.setImage(normal);

    // Highlighted has no title of its own, so the normal title is returned. Selected returns the
    // title set for it.
    EXPECT_EQ(button.titleForState(Button::State::Highlighted), QStringLiteral("普通"));
    EXPECT_EQ(button.titleForState(Button::State::Selected), QStringLiteral("选中"));
    EXPECT_EQ(button.imageForState(Button::State::Disabled), normal);
    // text() shows the normal title while the button is not selected.
    EXPECT_EQ(button.text(), QStringLiteral("普通"));

    button.setTag(53);
    QWidget parent;
    button.setParent(&parent);
    // viewWithTag finds the button by tag 53 among the children of the parent.
    EXPECT_EQ(ViewStyle::viewWithTag(&parent, 53), &button);
    // The parent is declared after the button, so it is destroyed first. Detaching here stops it
    // from deleting a child that lives on the stack.
    button.setParent(nullptr);
}

TEST(ButtonTest, PaintingUsesTheOverriddenContentRectangles)
{
    // The button is 80×100. With the SplitButton overrides the image gets the upper 50 rows and
    // the title the lower 50, so (40,25) lies in the image half and (40,90) in the title half.
    SplitButton button(QRect(0, 0, 80, 100));
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    button.setImage(image);
    // ScaleToFill stretches the 10×10 red image over the whole top rectangle, so any pixel in that
    // half is red.
    button.setImageContentMode(Button::ContentMode::ScaleToFill);
    button.setTitle(QStringLiteral("路况"));
    const QImage shot = button.grab().toImage();
    EXPECT_GT(button.imageRectCalls, 0);
    EXPECT_GT(button.titleRectCalls, 0);
    // The image fills the top half only.
    EXPECT_EQ(QColor(shot.pixel(40, 25)), QColor(Qt::red));
    EXPECT_NE(QColor(shot.pixel(40, 90)), QColor(Qt::red));
}

using TouchTest = AppFixture;

TEST_F(TouchTest, ImageViewsAndNearlyTransparentViewsLetTouchesThrough)
{
    auto root = show(std::make_shared<Screen>());
    // The button and the cover share the same rectangle, and the cover is made later, so it sits
    // on top of the button.
    auto *button = new Button(QRect(0, 100, 100, 100), root->view());
    button->setObjectName(QStringLiteral("under"));
    auto *cover = new ImageView(QRect(0, 100, 100, 100), root->view());
    button->show();
    cover->show();
    int taps = 0;
    QObject::connect(button, &QAbstractButton::clicked, button, [&] { ++taps; });

    // tap returns whether the touch reached the button. By default the image view takes no
    // touches, so this first tap lands and counts.
    EXPECT_TRUE(UiDriver::tap(button));
    EXPECT_EQ(taps, 1);

    // An image view that takes touches blocks the button beneath.
    ViewStyle::setUserInteractionEnabled(cover, true);
    EXPECT_FALSE(UiDriver::tap(button));
    // Nearly transparent, it takes none again; visible again, it takes them.
    ViewStyle::setAlpha(cover, 0.005);
    EXPECT_TRUE(UiDriver::tap(button));
    ViewStyle::setAlpha(cover, 1.0);
    EXPECT_FALSE(UiDriver::tap(button));

    // The same rule for the button itself.
    cover->hide();
    // An alpha of 0 makes the button itself refuse the tap, while 0.02 lets it through. The three
    // counted taps are the first one, the one at alpha 0.005 and this one at 0.02.
    ViewStyle::setAlpha(button, 0.0);
    EXPECT_FALSE(UiDriver::tap(button));
    ViewStyle::setAlpha(button, 0.02);
    EXPECT_TRUE(UiDriver::tap(button));
    EXPECT_EQ(taps, 3);
}

TEST(ViewStyleTest, CornerRadiusClipsTheCorners)
{
    QWidget view;
    view.resize(40, 40);
    view.show();
    // With a 40×40 view and a radius of 10, the corner pixel (0,0) falls outside the rounded mask
    // and the centre stays inside it.
    ViewStyle::setCornerRadius(&view, 10);
    EXPECT_FALSE(view.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(view.mask().contains(QPoint(20, 20)));
    view.resize(80, 80); // the clip follows the size
    EXPECT_TRUE(view.mask().contains(QPoint(70, 40)));
    // After the resize to 80×80, (79,79) is the new corner, so the mask must have been rebuilt at
    // the new size.
    EXPECT_FALSE(view.mask().contains(QPoint(79, 79)));
}

TEST(ImageViewTest, ContentModesPlaceTheImage)
{
    // A 20×20 image in 100×50 bounds. AspectFit scales by min(5, 2.5) = 2.5 to 50×50, centred at x
    // = 25. AspectFill scales by max(5, 2.5) = 5 to 100×100, centred at y = -25. Center keeps
    // 20×20 at (40,15).
    const QRectF bounds(0, 0, 100, 50);
    const QSizeF image(20, 20);
    EXPECT_EQ(ImageView::imageRect(image, bounds, ImageView::ContentMode::ScaleToFill), bounds);
    EXPECT_EQ(ImageView::imageRect(image, bounds, ImageView::ContentMode::ScaleAspectFit), QRectF(25, 0, 50, 50));
    EXPECT_EQ(ImageView::imageRect(image, bounds, ImageView::ContentMode::ScaleAspectFill), QRectF(0, -25, 100, 100));
    EXPECT_EQ(ImageView::imageRect(image, bounds, ImageView::ContentMode::Center), QRectF(40, 15, 20, 20));
}

TEST(PageControlTest, DotsFollowThePageCount)
{
    PageControl control(QRect(0, 0, 200, 20));
    control.setNumberOfPages(4);
    ASSERT_EQ(control.dots().size(), 4);
    control.setCurrentPage(2);
    EXPECT_EQ(control.currentPage(), 2);
    // Only the dot for the current page is white.
    EXPECT_EQ(control.dots().at(2)->backgroundColor(), QColor(Qt::white));
    EXPECT_NE(control.dots().at(0)->backgroundColor(), QColor(Qt::white));
    // Centred row of dots.
    const int left = control.dots().first()->x();
    // geometry().right() is inclusive, so 1 is subtracted to get the free space to the right of
    // the last dot. The two margins may differ by one pixel when the spare width is odd.
    const int right = control.width() - control.dots().last()->geometry().right() - 1;
    EXPECT_LE(std::abs(left - right), 1);

    // Cutting the page count to 2 moves the current page from 2 to the last page that still
    // exists, which is 1.
    control.setNumberOfPages(2);
    EXPECT_EQ(control.dots().size(), 2);
    EXPECT_EQ(control.currentPage(), 1);
}

TEST(ActivityIndicatorTest, ShownOnlyWhileAnimating)
{
    QWidget parent;
    auto *spinner = new ActivityIndicator(&parent);
    parent.show();
    // The indicator stays hidden even though its parent is shown; it is visible only between
    // startAnimating and stopAnimating.
    EXPECT_FALSE(spinner->isVisible());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isVisible());
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isVisible());
}

}
