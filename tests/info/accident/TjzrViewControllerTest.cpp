#include "info/accident/TjzrDetailViewController.h"
#include "info/accident/TjzrViewController.h"

#include "platform/views/AlertView.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kList = QStringLiteral("/phone/vemo/getPic?catid=191&id=39");

// diagramTarget(3) is the list address followed by &nid=3.
QString diagramTarget(int nid)
{
    return kList + QStringLiteral("&nid=%1").arg(nid);
}

QByteArray pngBase64()
{
    // A 40 by 20 red PNG, Base64-encoded, so the image field holds a picture that decodes.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toBase64();
}

QByteArray diagram(const QByteArray &imageField)
{
    // imageField carries its own trailing comma, so diagram("") leaves out the image key and still
    // forms valid JSON.
    return R"({"status":1,"title":"追尾事故",)" + imageField + R"("desc":"后车负全部责任"})";
}

class TjzrViewControllerTest : public ScreenFixture
{
protected:
    void releaseScreens() override
    {
        list.reset();
        detail.reset();
    }

    void openList()
    {
        list = std::make_shared<TjzrViewController>();
        list->setTitle(QStringLiteral("图解责任"));
        host->navigation()->pushViewController(list, false);
    }

    void openDetail(int row)
    {
        detail = std::make_shared<TjzrDetailViewController>();
        detail->setTitle(QStringLiteral("图解责任"));
        detail->setRow(row);
        host->navigation()->pushViewController(detail, false);
    }

    QStringList rows()
    {
        QStringList texts;
        TableView *table = list->tjzrTableView();
        // Rows without a cell, being off screen, read as ?.
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, row});
            texts.append(cell ? cell->textLabel()->text() : QStringLiteral("?"));
        }
        return texts;
    }

    std::shared_ptr<TjzrViewController> list;
    std::shared_ptr<TjzrDetailViewController> detail;
};

TEST_F(TjzrViewControllerTest, RowsOpenTheDiagramOfTheirPosition)
{
    service().reply(kList, StandinReply::json(R"({"status":1,"xx":[{"title":"追尾事故"},{"title":"变道事故"}]})"));
    // Diagram requests fall back to a status-0 reply; only their address is checked.
    service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
    openList();
    ASSERT_TRUE(waitUntil([&] { return list->tjzrTableView()->numberOfRowsInSection(0) == 2; }));
    EXPECT_EQ(rows(), QStringList({u"追尾事故"_s, u"变道事故"_s}));
    EXPECT_EQ(list->tjzrTableView()->cellForRowAtIndexPath(IndexPath{0, 0})->accessoryType(),
              TableViewCell::AccessoryType::DisclosureIndicator);

    // Row 1 first, so the nid is seen to follow the tapped position.
    for (int row : {1, 0}) {
        ASSERT_TRUE(TableDriver().tapRow(list->tjzrTableView(), IndexPath{0, row}));
        ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<TjzrDetailViewController>(UiDriver::topScreen()) != nullptr; }));
        EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("图解责任"));
        EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
        // One list request plus one per detail opened: 2 after row 1, 3 after row 0.
        ASSERT_TRUE(service().waitForRequests(1 + (row == 1 ? 1 : 2)));
        EXPECT_EQ(service().requests().last().target, diagramTarget(row).toUtf8());
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(list));
    }
}

TEST_F(TjzrViewControllerTest, WithoutDataThePlaceholderRowOpensTheFirstDiagram)
{
    // Status 0, a 500 page and an empty list each give one placeholder row, and tapping it asks
    // for diagram 0.
    for (const QByteArray &body : {QByteArray(R"({"status":0})"), QByteArray("<html>500</html>"), QByteArray(R"({"xx":[]})")}) {
        SCOPED_TRACE(body.toStdString());
        service().reply(kList, StandinReply::json(body));
        openList();
        ASSERT_TRUE(waitUntil([&] { return list->tjzrTableView()->numberOfRowsInSection(0) == 1; }));
        EXPECT_EQ(rows(), QStringList({u"无图解责任信息"_s}));
        ASSERT_TRUE(TableDriver().tapRow(list->tjzrTableView(), IndexPath{0, 0}));
        ASSERT_TRUE(waitUntil([&] { return !service().requestsTo(QStringLiteral("/phone/vemo/getPic")).isEmpty() &&
                                           service().requests().last().target == diagramTarget(0).toUtf8(); }));
        // Returns to the root, drops the list and clears requests so the next body starts from a
        // fresh screen.
        host->navigation()->popToRootViewController(false);
        list.reset();
        service().clearRequests();
    }
}

TEST_F(TjzrViewControllerTest, AFailedListShowsTheAlertAndNoRows)
{
    StandinReply dropped = StandinReply::json(R"({"status":1,"xx":[{"title":"t"}]})");
    dropped.drop = true;
    service().reply(kList, dropped);
    openList();
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    // A failed list shows the connection failure alert and no placeholder row.
    EXPECT_EQ(UiDriver::visibleAlert()->message().contains(QStringLiteral("A connection failure occurred")), true);
    EXPECT_EQ(list->tjzrTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(TjzrViewControllerTest, TheDiagramShowsWhatItsReplyHolds)
{
    const QByteArray picture = pngBase64();
    // Only a Base64 PNG yields a picture; the other image fields leave it empty but keep the text,
    // and status 0 or no status shows the placeholder title with no description.
    const struct { const char *name; QByteArray body; bool hasPicture; QString title; QString desc; } cases[] = {
        {"a picture", diagram(R"("image":")" + picture + R"(",)"), true, u"追尾事故"_s, u"后车负全部责任"_s},
        {"an empty image", diagram(R"("image":"",)"), false, u"追尾事故"_s, u"后车负全部责任"_s},
        {"no image", diagram(""), false, u"追尾事故"_s, u"后车负全部责任"_s},
        {"not Base64", diagram(R"("image":"**not base64**",)"), false, u"追尾事故"_s, u"后车负全部责任"_s},
        {"not an image", diagram(R"("image":")" + QByteArray("plain text, not a picture").toBase64() + R"(",)"), false, u"追尾事故"_s, u"后车负全部责任"_s},
        {"status 0", R"({"status":0,"title":"t","desc":"d"})", false, u"无图解责任信息"_s, u""_s},
        {"no status", R"({"title":"t","desc":"d"})", false, u"无图解责任信息"_s, u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply(diagramTarget(3), StandinReply::json(c.body));
        openDetail(3);
        // A non-empty title is the sign the reply has been applied.
        ASSERT_TRUE(waitUntil([&] { return detail->titleLabel() && !detail->titleLabel()->text().isEmpty(); }));
        EXPECT_EQ(detail->titleLabel()->text(), c.title);
        EXPECT_EQ(detail->detailLabel()->text(), c.desc);
        EXPECT_EQ(!detail->detailImage()->image().isNull(), c.hasPicture);
        host->navigation()->popToRootViewController(false);
        detail.reset();
    }
}

TEST_F(TjzrViewControllerTest, LongTextsWrapToFortyLines)
{
    // 2000 copies of one character, well past forty lines, so the label must cut and end its last
    // line with an ellipsis.
    const QString longText = QString(2000, QChar(0x8D23));
    service().reply(diagramTarget(0), StandinReply::json(
        R"({"status":1,"title":")" + longText.toUtf8() + R"(","desc":")" + longText.toUtf8() + R"("})"));
    openDetail(0);
    ASSERT_TRUE(waitUntil([&] { return !detail->titleLabel()->text().isEmpty(); }));
    EXPECT_EQ(detail->titleLabel()->numberOfLines(), 40);
    EXPECT_EQ(detail->detailLabel()->numberOfLines(), 40);
    EXPECT_TRUE(detail->detailLabel()->visibleLines().last().endsWith(QChar(0x2026)));
}

TEST_F(TjzrViewControllerTest, ScreensLeftBeforeTheirReplyTakeItSafely)
{
    // HeldReply keeps both replies back until releaseAll, so both screens are left with their
    // requests pending.
    HeldReply late;
    service().handle(kList, late.handler(StandinReply::json(R"({"status":1,"xx":[{"title":"t"}]})")));
    service().handle(diagramTarget(0), late.handler(StandinReply::json(diagram(""))));

    openList();
    openDetail(0);
    ASSERT_TRUE(service().waitForRequests(2));
    std::weak_ptr<TjzrViewController> leftList = list;
    std::weak_ptr<TjzrDetailViewController> leftDetail = detail;
    host->navigation()->popToRootViewController(false);
    list.reset();
    detail.reset();
    late.releaseAll();
    // The pending requests keep their screens until the replies have been applied to them.
    ASSERT_TRUE(waitUntil([&] { return leftList.expired() && leftDetail.expired(); }));
    // Replies reaching left screens raise no alert.
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

}
