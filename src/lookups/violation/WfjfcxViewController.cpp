/*
 * Builds the entry screen of the violation lookup in code: a search field and a blue search
 * button. A click on the button opens the detail screen with the field's current text as its
 * search key. The button's frame is scaled to the screen width, while the field's frame is fixed
 * in points.
 */
#include "lookups/violation/WfjfcxViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "lookups/violation/WfjfcxDetailViewController.h"
#include "platform/resources/Appearance.h"
#include "platform/views/Button.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/views/TextField.h"
#include "platform/views/ViewStyle.h"

namespace {
// A length given for a screen 320 points wide, at the width of the main screen.
int scaled(double width, double length)
{
    // Example: on a 375-point screen, 40 becomes 375 × 40 / 320 = 46.875, which rounds to 47.
    return qRound(width * length / 320);
}
}

WfjfcxViewController::WfjfcxViewController() = default;

void WfjfcxViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    ViewStyle::setBackgroundColor(view(), Appearance::lightGrey());
    buildSearchTextField();

    // Read once at load, so the button's frame is computed a single time.
    const double width = PhoneDisplay::bounds().width();
    m_searchBtn = new Button(QRect(scaled(width, 40), scaled(width, 180), scaled(width, 240), scaled(width, 30)),
                             view());
    m_searchBtn->setObjectName(QStringLiteral("searchBtn"));
    m_searchBtn->setCornerRadius(5);
    m_searchBtn->setBackgroundColor(Qt::blue);
    m_searchBtn->setTitle(QStringLiteral("查询信息"));
    m_searchBtn->setTitleColor(Qt::white);
    connect(m_searchBtn, &QAbstractButton::clicked, this, [this] { searchAction(); });
    m_searchBtn->show();
}

void WfjfcxViewController::buildSearchTextField()
{
    m_searchTextField = new TextField(QRect(40, 120, 240, 35), view());
    m_searchTextField->setObjectName(QStringLiteral("searchTextField"));
    m_searchTextField->setBorderStyle(TextField::BorderStyle::RoundedRect);
    m_searchTextField->setFontSize(15);
    m_searchTextField->setPlaceholderText(QStringLiteral("违法代码或违法行为"));
    // The return key only dismisses the keyboard; a search needs the button.
    connect(m_searchTextField, &TextField::editingDidEndOnExit, this,
            [this] { textFiledReturnEditing(m_searchTextField); });
    m_searchTextField->show();
}

void WfjfcxViewController::textFiledReturnEditing(TextField *sender)
{
    if (sender)
        sender->resignFirstResponder();
}

void WfjfcxViewController::searchAction()
{
    auto result = std::make_shared<WfjfcxDetailViewController>();
    // The key is set before the push because the detail screen reads it when its view loads.
    result->setSearchKey(m_searchTextField->text());
    result->setTitle(QStringLiteral("违法计分查询"));
    pushWithEmptyBackTitle(this, result);
}
