#include "lookups/LookupScreenFixture.h"

#include "lookups/vehicle/JdccxDetailViewController.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Window.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

// Three violation records: five registration sections and seven rows for each record.
const QByteArray kThreeRecords = R"({"status":1,"HPHM":"冀A12345","HPZL":"小型汽车","CSYS":"白","YXQZ":"2016-05-31","WFXX":[
    {"xuhao":"1","WFXW":"闯红灯","FXJG":"石家庄交警支队","WFDZ":"中山路","CLBJ":"未处理","WFSJ":"2014-04-01","KFFS":"6","FINE":"200"},
    {"xuhao":"2","WFXW":"违停","FXJG":"桥西大队","WFDZ":"裕华路","CLBJ":"已处理","WFSJ":"2014-04-02","KFFS":"0","FINE":"100"},
    {"xuhao":"3","WFXW":"超速","FXJG":"长安大队","WFDZ":"建设大街","CLBJ":"未处理","WFSJ":"2014-04-03","KFFS":"3","FINE":"150"}]})";

class VehicleResultUnderOpaqueBarTest : public LookupScreenFixture
{
protected:
    void releaseScreens() override { screen.reset(); }

    QRect inWindow(QWidget *widget) const { return QRect(widget->mapTo(host->window(), QPoint(0, 0)), widget->size()); }

    std::shared_ptr<JdccxDetailViewController> screen;
};

// The map screen leaves the bar opaque for good; a vehicle result opened afterwards still lets its
// last violation row be scrolled fully into view, and starts right under the bar, as it does
// under a translucent bar.
TEST_F(VehicleResultUnderOpaqueBarTest, TheLastViolationRowCanBeScrolledIntoViewUnderEitherBar)
{
    for (const bool translucent : {true, false}) {
        SCOPED_TRACE(translucent ? "translucent bar" : "opaque bar");
        host->navigation()->navigationBar()->setTranslucent(translucent);
        api->reply(QStringLiteral("/phone/vemo/srhJdc"), 200, kThreeRecords);
        screen = std::make_shared<JdccxDetailViewController>();
        screen->setJdccxDetail({QStringLiteral("冀"), QStringLiteral("A"), QStringLiteral("12345"),
                                QStringLiteral("小型汽车"), QStringLiteral("3456")});
        open(screen, QStringLiteral("机动车查询"));
        TableView *table = screen->jdccxTableView();
        ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 8; }));

        EXPECT_EQ(inWindow(screen->view()).bottom(), host->window()->height() - 1)
            << "the view ends at the window's bottom";
        table->setContentOffset(QPointF(0, 1e6));
        table->setContentOffset(table->restingContentOffset());
        TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{7, 6});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(inWindow(cell).bottom(), host->window()->height() - 1);
        EXPECT_GE(inWindow(cell).top(), NavigationBar::Height);

        // Scrolled back up, the content starts right under the bar.
        table->setContentOffset(QPointF(0, -1e6));
        table->setContentOffset(table->restingContentOffset());
        EXPECT_EQ(inWindow(table).top() - table->contentOffset().y(), NavigationBar::Height);

        host->navigation()->popToRootViewController(false);
        ASSERT_TRUE(waitUntil([&] { return host->navigation()->topViewController() == root; }));
        screen.reset();
    }
}

} // namespace
