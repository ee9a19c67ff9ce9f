/*
 * Builds the vehicle query form: three picker buttons, two entry fields, and a phone-number field
 * with its checkbox and note. Each picker button opens m_alert over a key list loaded from a
 * property list, and its title holds the chosen value; Search copies the titles and field texts
 * into a JdccxDetail for a new result screen. A phone number is asked for only until the marker
 * file exists; from then on its controls are hidden and the search button moves up.
 */
#include "lookups/vehicle/JdccxViewController.h"

#include "common/service/ServiceSettings.h"
#include "common/ui/KeyListPlist.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "lookups/vehicle/JdccxDetail.h"
#include "lookups/vehicle/JdccxDetailViewController.h"
#include "lookups/police/PhoneMarkerFile.h"
#include "platform/views/AlertView.h"
#include "platform/resources/Appearance.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/resources/Resources.h"
#include "platform/core/SystemLog.h"
#include "platform/views/TextField.h"
#include "platform/views/ViewStyle.h"

namespace {
const QColor kGrey = QColor::fromRgbF(0.5, 0.5, 0.5);
const QString kDefaultCity = QStringLiteral("A");
const QString kDefaultCartype = QStringLiteral("小型汽车");
// Exact UTF-16 length a typed number must have; this length is the only check made on it.
constexpr int kPhoneNumberLength = 11;
}

JdccxViewController::JdccxViewController() = default;

JdccxViewController::~JdccxViewController() = default;

void JdccxViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    const int w = int(PhoneDisplay::bounds().width());

    // Each list is loaded both as a dictionary and as a key list; the pickers offer the key lists.
    proviceDictData = Resources::propertyList(QStringLiteral("Province"));
    proviceListData = KeyListPlist(QStringLiteral("Province"));
    cityDictData = Resources::propertyList(QStringLiteral("City"));
    cityListData = KeyListPlist(QStringLiteral("City"));
    cartypeDictData = Resources::propertyList(QStringLiteral("Cartype"));
    cartypeListData = KeyListPlist(QStringLiteral("Cartype"));

    ViewStyle::setBackgroundColor(view(), Appearance::lightGrey());

    // Widths follow the screen: at width 320 the province and city buttons are 65 wide at x 10 and
    // 85, and the entry fields are 150 wide at x 160.
    m_province = pickerButton(QStringLiteral("province"), QRect(10, 100, w / 4 - 15, 30),
                              ServiceSettings::defaultPlatePrefix());
    connect(m_province, &Button::clicked, this, [this] { modifyProvince(m_province); });
    m_city = pickerButton(QStringLiteral("city"), QRect(w / 4 + 5, 100, w / 4 - 15, 30), kDefaultCity);
    connect(m_city, &Button::clicked, this, [this] { modifyCity(m_city); });
    m_cartype = pickerButton(QStringLiteral("cartype"), QRect(10, 140, w / 2 - 20, 30), kDefaultCartype);
    connect(m_cartype, &Button::clicked, this, [this] { modifyCartype(m_cartype); });

    m_hphm_3 = entryField(QStringLiteral("hphm_3"), QRect(w / 2, 100, w / 2 - 10, 30), QStringLiteral("5位车牌号码"));
    m_hphm_5 = entryField(QStringLiteral("hphm_5"), QRect(w / 2, 140, w / 2 - 10, 30), QStringLiteral("车辆代码后4位"));

    m_checkBox = new Button(QRect(16, 215, 18, 18), view());
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setImage(Resources::image(QStringLiteral("checkbox_off.png")), Button::State::Normal);
    m_checkBox->setImage(Resources::image(QStringLiteral("checkbox_on.png")), Button::State::Selected);
    // Starts checked, so a typed number is saved unless the user unticks the box.
    m_checkBox->setSelected(true);
    connect(m_checkBox, &Button::clicked, this, [this] { checkBoxClick(m_checkBox); });

    m_phoneNum = new TextField(QRect(10, 180, w - 20, 30), view());
    m_phoneNum->setObjectName(QStringLiteral("phoneNum"));
    m_phoneNum->setPlaceholderText(QStringLiteral("请输入11位手机号码！"));
    m_phoneNum->setBorderStyle(TextField::BorderStyle::RoundedRect);
    m_phoneNum->setFontSize(12);
    m_phoneNum->setKeyboardType(TextField::KeyboardType::NumberPad);

    m_labelInputOnce = new Label(QRect(40, 220, 280, 15), view());
    m_labelInputOnce->setObjectName(QStringLiteral("labelInputOnce"));
    m_labelInputOnce->setText(QStringLiteral("只输入一次即可"));
    m_labelInputOnce->setFontSize(12);

    m_searchBtn = new Button(QRect(10, 245, w - 20, 30), view());
    m_searchBtn->setObjectName(QStringLiteral("searchBtn"));
    m_searchBtn->setTitle(QStringLiteral("查询信息"));
    m_searchBtn->setBackgroundColor(QColor::fromRgbF(0, 0, 1));
    m_searchBtn->setTitleColor(Qt::white);
    m_searchBtn->setCornerRadius(5);
    connect(m_searchBtn, &Button::clicked, this, [this] { searchAction(m_searchBtn); });

    // Once a number has been saved, the phone row, note and checkbox are hidden and the button
    // moves up to y 210.
    if (PhoneMarkerFile::exists()) {
        m_phoneNum->hide();
        m_labelInputOnce->hide();
        m_checkBox->hide();
        m_searchBtn->setGeometry(10, 210, w - 20, 30);
    }
}

Button *JdccxViewController::pickerButton(const QString &objectName, const QRect &frame, const QString &title)
{
    auto *button = new Button(frame, view());
    button->setObjectName(objectName);
    button->setTitle(title);
    button->setTitleColor(kGrey);
    button->setBackgroundColor(Qt::white);
    button->setCornerRadius(5);
    return button;
}

TextField *JdccxViewController::entryField(const QString &objectName, const QRect &frame, const QString &placeholder)
{
    auto *field = new TextField(frame, view());
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setBorderStyle(TextField::BorderStyle::RoundedRect);
    field->setFontSize(12);
    // Return on either entry field dismisses the keyboard.
    connect(field, &TextField::editingDidEndOnExit, this, [this, field] { textFiledReturnEditing(field); });
    return field;
}

void JdccxViewController::modifyProvince(Button *sender)
{
    pick(proviceListData, sender, ServiceSettings::defaultPlatePrefix());
}

void JdccxViewController::modifyCity(Button *sender)
{
    pick(cityListData, sender, kDefaultCity);
}

void JdccxViewController::modifyCartype(Button *sender)
{
    pick(cartypeListData, sender, kDefaultCartype);
}

void JdccxViewController::pick(const QStringList &options, Button *button, const QString &defaultTitle)
{
    // A QPointer, so a button destroyed while the picker is open is not touched by either
    // callback.
    QPointer<Button> target(button);
    // The first callback sets the chosen row as the title; the second sets the title back to the
    // default.
    m_alert.show(
        options,
        [&options, target](int row) {
            // Logs the list's first entry and the chosen one; a row outside the list logs an empty
            // string.
            SystemLog::write(QStringLiteral("%1 %2").arg(options.value(0), options.value(row)));
            if (target)
                target->setTitle(options.value(row));
        },
        [target, defaultTitle] {
            if (target)
                target->setTitle(defaultTitle);
        });
}

void JdccxViewController::checkBoxClick(Button *sender)
{
    sender->setSelected(!sender->isSelected());
}

void JdccxViewController::textFiledReturnEditing(TextField *sender)
{
    sender->resignFirstResponder();
}

void JdccxViewController::searchAction(Button *)
{
    // Button titles and field texts are copied as shown.
    JdccxDetail detail;
    detail.hphm_1 = m_province->titleForState(Button::State::Normal);
    detail.hphm_2 = m_city->titleForState(Button::State::Normal);
    detail.hphm_3 = m_hphm_3->text();
    detail.hphm_4 = m_cartype->titleForState(Button::State::Normal);
    detail.hphm_5 = m_hphm_5->text();

    // The result screen is built before the phone check and is dropped unshown when the check
    // fails.
    auto result = std::make_shared<JdccxDetailViewController>();
    result->setJdccxDetail(detail);
    // A rejected phone number is the only thing that stops the search.
    if (!acceptPhoneNumber())
        return;
    result->setTitle(QStringLiteral("机动车查询"));
    pushWithEmptyBackTitle(this, result);
}

bool JdccxViewController::acceptPhoneNumber()
{
    const QString number = m_phoneNum->text();
    // An unticked box or an empty field skips the check, so the search goes on without saving a
    // number.
    if (!m_checkBox->isSelected() || number.isEmpty())
        return true;
    // Example: 10 digits show the alert and stop the search; 11 go on.
    if (number.size() != kPhoneNumberLength) {
        (new AlertView(QStringLiteral("提示！"), QStringLiteral("请输入11位的手机号码"), {}, QStringLiteral("确定")))->show();
        return false;
    }
    // The number is written only when no marker exists yet; a failed write is ignored and the
    // search still goes on.
    if (!PhoneMarkerFile::exists())
        PhoneMarkerFile::create(number);
    return true;
}
