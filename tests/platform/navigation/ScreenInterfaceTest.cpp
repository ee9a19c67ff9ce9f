/*
 * Tests how a screen or view builds itself from a named interface file and finds its widgets by
 * name and kind. InterfaceScreen calls loadInterface from loadView and keeps the widget it got
 * back, so each test can check that view() returns that same widget. Outlet lookups go through
 * InterfaceOutlets, which sends each failed load or missing widget to one process-wide fault
 * handler. CollectedFaults swaps that handler for one that appends to a list, so reports can be
 * compared as exact strings in order, and the last test clears the handler to show that reports
 * then reach the system log.
 */
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/interface/InterfaceOutlets.h"
#include "platform/navigation/Screen.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A screen built from an interface file, as the screens are.
class InterfaceScreen : public Screen
{
public:
    explicit InterfaceScreen(const QString &interfaceName)
        : m_interfaceName(interfaceName)
    {
    }
    // loadView runs the first time view() is asked for; loaded keeps what loadInterface returned,
    // so the tests can check it is the view itself, even when the file does not load.
    void loadView() override { loaded = loadInterface(m_interfaceName); }
    using Screen::outlet;

    QWidget *loaded = nullptr;

private:
    QString m_interfaceName;
};

// Takes the reports while it lives, in place of the handler the tests run under.
class CollectedFaults
{
public:
    // The installed handler captures this, so the object has to stay where it is while the handler
    // is in place; setFaultHandler returns the handler it replaces, and that is kept here.
    CollectedFaults()
        : m_previous(InterfaceOutlets::setFaultHandler([this](const QString &report) { reports.append(report); }))
    {
    }
    ~CollectedFaults() { InterfaceOutlets::setFaultHandler(std::move(m_previous)); }

    QStringList reports;

private:
    // The handler that was in place before this object, put back by the destructor so later tests
    // run under it again.
    InterfaceOutlets::FaultHandler m_previous;
};

TEST(ScreenInterfaceTest, TheFileIsTheViewAndItsWidgetsAreTheOutlets)
{
    CollectedFaults faults;
    auto screen = std::make_shared<InterfaceScreen>(QStringLiteral("SampleInterface"));
    QWidget *view = screen->view();
    // The view comes from loadView and not from a default widget made beside it.
    EXPECT_EQ(screen->loaded, view);
    EXPECT_EQ(view->objectName(), QStringLiteral("SampleInterface"));

    auto *title = screen->outlet<Label>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(view->isAncestorOf(title));
    auto *list = screen->outlet<TableView>(QStringLiteral("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(view->isAncestorOf(list));
    // A widget inside a nested layout's container is found as well.
    EXPECT_NE(screen->outlet<Label>(QStringLiteral("rowLabel")), nullptr);
    // On failure the collected reports are printed, one per line.
    EXPECT_TRUE(faults.reports.isEmpty()) << faults.reports.join(u'\n').toStdString();
}

TEST(ScreenInterfaceTest, AnOutletTheFileLacksIsReportedByKindAndName)
{
    CollectedFaults faults;
    auto screen = std::make_shared<InterfaceScreen>(QStringLiteral("SampleInterface"));
    screen->view();

    // Each failed lookup gives one report naming the interface, the kind asked for and the name,
    // in the order asked.
    EXPECT_EQ(screen->outlet<Label>(QStringLiteral("subtitle")), nullptr);
    // The name is there, but as another kind of widget.
    EXPECT_EQ(screen->outlet<Button>(QStringLiteral("title")), nullptr);
    EXPECT_EQ(faults.reports, (QStringList{QStringLiteral("interface \"SampleInterface\" has no Label \"subtitle\""),
                                          QStringLiteral("interface \"SampleInterface\" has no Button \"title\"")}));
}

TEST(ScreenInterfaceTest, AFileThatDoesNotLoadGivesAnEmptyViewAndIsReported)
{
    CollectedFaults faults;
    auto screen = std::make_shared<InterfaceScreen>(QStringLiteral("NoSuchInterface"));
    QWidget *view = screen->view();
    // A file that does not load still gives a non-null view, but an empty one, so every later
    // lookup fails and is reported too.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(screen->loaded, view);
    EXPECT_TRUE(view->children().isEmpty());
    EXPECT_EQ(screen->outlet<Label>(QStringLiteral("title")), nullptr);
    EXPECT_EQ(faults.reports, (QStringList{QStringLiteral("interface \"NoSuchInterface\" did not load"),
                                          QStringLiteral("interface \"NoSuchInterface\" has no Label \"title\"")}));
}

// Views and cells load their files into a widget of their own; what they lack is reported as a
// screen's is.
TEST(ScreenInterfaceTest, AViewLoadsItsFileAndFindsItsOutletsAsAScreenDoes)
{
    CollectedFaults faults;
    QWidget cell;
    // The loaded widget is parented to the one passed in; on failure load returns null and reports
    // it, as a screen's load does.
    QWidget *layout = InterfaceOutlets::load(QStringLiteral("SampleInterface"), &cell);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->parentWidget(), &cell);
    auto *title = InterfaceOutlets::find<Label>(layout, QStringLiteral("SampleInterface"), QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(layout->isAncestorOf(title));
    EXPECT_TRUE(faults.reports.isEmpty()) << faults.reports.join(u'\n').toStdString();

    EXPECT_EQ(InterfaceOutlets::load(QStringLiteral("NoSuchInterface"), &cell), nullptr);
    // A lookup under a null root is reported as a missing widget of that kind and name.
    EXPECT_EQ(InterfaceOutlets::find<Label>(nullptr, QStringLiteral("NoSuchInterface"), QStringLiteral("title")), nullptr);
    EXPECT_EQ(faults.reports, (QStringList{QStringLiteral("interface \"NoSuchInterface\" did not load"),
                                          QStringLiteral("interface \"NoSuchInterface\" has no Label \"title\"")}));
}

TEST(ScreenInterfaceTest, WithoutAHandlerReportsGoToTheSystemLog)
{
    // An empty handler sends reports to the system log; the old handler is saved here to be put
    // back.
    const InterfaceOutlets::FaultHandler previous = InterfaceOutlets::setFaultHandler({});
    SystemLog::Capture log;
    auto screen = std::make_shared<InterfaceScreen>(QStringLiteral("SampleInterface"));
    screen->view();
    EXPECT_EQ(screen->outlet<Label>(QStringLiteral("subtitle")), nullptr);
    // Put back right after the lookup, so later tests have their handler again whatever the check
    // below finds.
    InterfaceOutlets::setFaultHandler(previous);
    EXPECT_TRUE(log.contains(QStringLiteral("interface \"SampleInterface\" has no Label \"subtitle\"")))
        << log.lines().join(u'\n').toStdString();
}

}
