/*
 * Runs the driving-licence query form. loadView takes the two text fields from the interface file
 * and makes their return key dismiss the keyboard. viewDidLoad adds the search button. A tap
 * copies both texts into a JszcxDetail and pushes a new result screen with them.
 */
#include "lookups/licence/JszcxViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "lookups/licence/JszcxDetail.h"
#include "lookups/licence/JszcxDetailViewController.h"
#include "platform/resources/Appearance.h"
#include "platform/views/Button.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/views/TextField.h"
#include "platform/views/ViewStyle.h"

JszcxViewController::JszcxViewController() = default;

JszcxViewController::~JszcxViewController() = default;

void JszcxViewController::loadView()
{
    loadInterface(QStringLiteral("JszcxViewController"));
    m_fileNum = outlet<TextField>(QStringLiteral("fileNum"));
    m_idNum = outlet<TextField>(QStringLiteral("idNum"));
    // A field missing from the interface is skipped, not connected.
    for (TextField *field : {m_fileNum, m_idNum}) {
        if (field)
            connect(field, &TextField::editingDidEndOnExit, this, [this, field] { textFiledReturnEditing(field); });
    }
}

void JszcxViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    ViewStyle::setBackgroundColor(view(), Appearance::lightGrey());
    const int w = int(PhoneDisplay::bounds().width());
    // The button is inset 20 points on each side: a display 320 wide gives a width of 280, at y
    // 232.
    m_searchInf = new Button(QRect(20, 232, w - 40, 30), view());
    m_searchInf->setObjectName(QStringLiteral("searchInf"));
    m_searchInf->setBackgroundColor(QColor::fromRgbF(0, 0, 1));
    m_searchInf->setCornerRadius(5);
    m_searchInf->setTitle(QStringLiteral("查询信息"));
    m_searchInf->setTitleColor(Qt::white);
    m_searchInf->show();
    connect(m_searchInf, &Button::clicked, this, [this] { searchAction(m_searchInf); });
}

void JszcxViewController::textFiledReturnEditing(TextField *sender)
{
    sender->resignFirstResponder();
}

void JszcxViewController::searchAction(Button *)
{
    JszcxDetail detail;
    // A missing field sends an empty entry.
    detail.fileNum = m_fileNum ? m_fileNum->text() : QString();
    detail.idNum = m_idNum ? m_idNum->text() : QString();
    // Each search builds a new result screen, which sends its own query when it loads.
    auto result = std::make_shared<JszcxDetailViewController>();
    result->setJszcxDetail(detail);
    result->setTitle(QStringLiteral("驾驶证查询"));
    pushWithEmptyBackTitle(this, result);
}
