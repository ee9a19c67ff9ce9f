#include "support/AppFixture.h"

#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"

#include <QLabel>
#include <QPainter>

namespace {

// Where a drawing differs from another: the ink of what one has and the other lacks.
QRect inkBetween(const QImage &drawn, const QImage &blank, const QRect &area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor a = drawn.pixelColor(x, y);
            const QColor b = blank.pixelColor(x, y);
            const int difference = qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
            if (difference > 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The separate runs of inked columns inside the given columns of the ink.
int inkColumnRuns(const QImage &drawn, const QImage &blank, const QRect &columns)
{
    int runs = 0;
    bool inRun = false;
    for (int x = columns.left(); x <= columns.right(); ++x) {
        const bool inked = !inkBetween(drawn, blank, QRect(x, columns.top(), 1, columns.height())).isEmpty();
        if (inked && !inRun)
            ++runs;
        inRun = inked;
    }
    return runs;
}

// "…" as the title's font draws it alone: its ink's size.
QSize ellipsisInk(const QFont &font)
{
    QImage blank(80, 60, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(drawn.rect(), Qt::AlignCenter, QString(QChar(0x2026)));
    painter.end();
    return inkBetween(drawn, blank, drawn.rect()).size();
}

class NavigationBarTitleTest : public AppFixture
{
protected:
    QImage barImage() { return bar()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    NavigationBar *bar() { return host->navigation()->navigationBar(); }
    QLabel *titleLabel() { return bar()->findChild<QLabel *>(QStringLiteral("navigationTitle")); }
};

// Article pages take an article's first line as their title, the service guide's its whole
// three-line text: the bar shows one line, cut with "…", centred on the bar.
TEST_F(NavigationBarTitleTest, TheTitleIsOneCentredLineEndedWithAnEllipsisWhenTooLong)
{
    const QString longLine = QStringLiteral("关于进一步规范机动车驾驶人考试预约工作及相关业务办理流程的通知");
    struct Case
    {
        const char *name;
        QString title;
        bool buttons; // a back button with a long title and a right bar button
        bool elided;
    };
    const Case cases[] = {
        {"short", QStringLiteral("出行参考"), false, false},
        {"short between buttons", QStringLiteral("出行参考"), true, false},
        {"a long first line", longLine, false, true},
        {"a long first line between buttons", longLine, true, true},
        {"three lines", QStringLiteral("机动车登记\n2014-05-12 10:30\n办理机动车登记需要携带的材料"), false, true},
        {"three short lines", QStringLiteral("登记\r\n指南\n说明"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto root = show(std::make_shared<Screen>());
        root->setTitle(QStringLiteral("网上车管所办事指南首页"));
        auto page = std::make_shared<Screen>();
        if (c.buttons)
            page->navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("城市"), [] {}));
        else
            root->navigationItem()->setBackBarButtonItem(new BarButtonItem(QString()));
        host->navigation()->pushViewController(page, false);
        spinEventLoop();
        const QImage blank = barImage();
        page->setTitle(c.title);
        spinEventLoop();
        const QImage drawn = barImage();

        QLabel *label = titleLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.title) << "the title itself is kept whole";
        const QRect room = label->geometry();
        const QRect ink = inkBetween(drawn, blank, QRect(0, 0, drawn.width(), drawn.height()));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(room.contains(ink)) << "the title is drawn outside its room";
        EXPECT_GT(ink.left(), room.left()) << "a glyph is cut at the left";
        EXPECT_LT(ink.right(), room.right()) << "a glyph is cut at the right";
        EXPECT_LE(ink.height(), label->fontMetrics().height()) << "more than one line";
        EXPECT_NEAR(ink.center().x(), drawn.width() / 2.0, 3.0) << "not centred on the bar";

        // The last ink of a cut title is the three dots of "…", each lower than any glyph.
        const QSize dots = ellipsisInk(label->font());
        const QRect tail(ink.right() - dots.width() + 1, ink.top(), dots.width(), ink.height());
        const QRect tailInk = inkBetween(drawn, blank, tail);
        if (c.elided) {
            EXPECT_EQ(inkColumnRuns(drawn, blank, tail), 3);
            EXPECT_LE(tailInk.height(), dots.height() + 1);
        } else {
            EXPECT_GT(tailInk.height(), dots.height() + 1) << "a title with room is not cut";
        }
        host.reset();
    }
}

} // namespace
