/*
 * Test fixture for the restriction screens: it scripts replies per request target, pushes screens
 * onto the host's navigation stack and reads their tables, pickers and labels. SetUp makes every
 * unscripted target answer status 0. script and scriptFailure answer at once, while hold and
 * holdFailure route the reply through a HeldReply so it is sent only when the test releases it.
 * show records each pushed screen as a weak pointer, and releaseScreens pops the stack and waits
 * until all of those screens are destroyed. A screen kept alive by a pending request is therefore
 * waited out, and any alert it raises is dismissed afterwards.
 */
#include "info/restrictions/RestrictionFixture.h"

#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

// Only wraps the bytes; nothing is parsed or checked here.
QByteArray json(const char *text)
{
    return QByteArray(text);
}

void RestrictionFixture::SetUp()
{
    ScreenFixture::SetUp();
    // Fallback for any target without its own reply, so an unscripted request still completes,
    // with status 0.
    service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
}

void RestrictionFixture::releaseScreens()
{
    // A picker left open by a test is cancelled before the stack is popped.
    while (UiDriver::visiblePicker())
        UiDriver::cancelPicker();
    host->navigation()->popToRootViewController(false);
    // Only weak pointers are held, so this ends once every screen pushed through show has been
    // destroyed. A screen whose request is still running outlives the pop until that request ends.
    waitUntil([this] {
        return std::all_of(shown.begin(), shown.end(), [](const auto &screen) { return screen.expired(); });
    });
    // Runs after the wait because a failing reply that lands during it can raise an alert.
    dismissAlerts();
}

void RestrictionFixture::show(std::shared_ptr<Screen> screen)
{
    // Stored weakly, so the fixture never extends a screen's lifetime.
    shown.push_back(screen);
    host->navigation()->pushViewController(screen, false);
    // The stack's top: a tab container is on top, though its selected tab is what is shown.
    ASSERT_TRUE(waitUntil([&] { return host->navigation()->topViewController() == screen; }));
}

void RestrictionFixture::pop()
{
    host->navigation()->popViewController(false);
}

namespace {
StandinReply failure()
{
    StandinReply reply = StandinReply::json(R"({"status":1})");
    // One reply backs both scriptFailure and holdFailure; the drop flag is what separates it from
    // a plain status-1 body given to script.
    reply.drop = true;
    return reply;
}
}

void RestrictionFixture::script(const QString &target, const QByteArray &body)
{
    service().reply(target, StandinReply::json(body));
}

void RestrictionFixture::scriptFailure(const QString &target)
{
    service().reply(target, failure());
}

void RestrictionFixture::hold(const QString &target, const QByteArray &body, HeldReply &held)
{
    // The handler delivers the reply only when held releases it.
    service().handle(target, held.handler(StandinReply::json(body)));
}

void RestrictionFixture::holdFailure(const QString &target, HeldReply &held)
{
    service().handle(target, held.handler(failure()));
}

QStringList RestrictionFixture::targets() const
{
    QStringList list;
    for (const StandinRequest &request : const_cast<RestrictionFixture *>(this)->service().requests())
        list << QString::fromUtf8(request.target);
    return list;
}

bool RestrictionFixture::waitForTarget(const QString &target, int timeoutMs) const
{
    return waitUntil([&] { return targets().contains(target); }, timeoutMs);
}

bool RestrictionFixture::pick(Button *button, int row)
{
    // Returns false when the tap fails or no picker appears, so callers can assert on it.
    if (!UiDriver::tap(button) || !UiDriver::visiblePicker())
        return false;
    return row < 0 ? UiDriver::cancelPicker() : UiDriver::chooseRow(row);
}

QStringList RestrictionFixture::rowTexts(TableView *table)
{
    QStringList texts;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, row});
        texts << (cell ? cell->textLabel()->text() : QStringLiteral("<no cell>"));
    }
    return texts;
}

QStringList RestrictionFixture::pickerRows()
{
    ListSelectionAlert *picker = UiDriver::visiblePicker();
    QStringList rows;
    if (!picker)
        return rows;
    TableView *table = picker->tableView();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        // Each row is scrolled into view before it is read, since rowTexts shows
        // cellForRowAtIndexPath giving no cell for a row out of sight.
        table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(IndexPath{0, row}).top()));
        TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, row});
        rows << (cell ? cell->textLabel()->text() : QString());
    }
    // Puts the picker back at its top after the scan.
    table->setContentOffset(QPointF(0, 0));
    return rows;
}

QString RestrictionFixture::labelText(QWidget *root, const QString &objectName)
{
    auto *label = root ? root->findChild<Label *>(objectName) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}
