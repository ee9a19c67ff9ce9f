#pragma once

#include "common/ui/OptionPicker.h"
#include "platform/resources/PropertyList.h"
#include "platform/navigation/Screen.h"

#include <QStringList>

class Button;
class Label;
class TextField;

// The motor-vehicle query form, built in code: plate prefix, city letter and vehicle type from
// three pickers, the rest of the plate and the vehicle code typed, and once per installation a
// phone number. The search opens the result screen with the entries.
class JdccxViewController : public Screen
{
    Q_OBJECT
public:
    JdccxViewController();
    ~JdccxViewController() override;

    void viewDidLoad() override;

    void modifyProvince(Button *sender);
    void modifyCity(Button *sender);
    void modifyCartype(Button *sender);
    void checkBoxClick(Button *sender);
    void textFiledReturnEditing(TextField *sender);
    void searchAction(Button *sender);

    Button *province() const { return m_province; }
    Button *city() const { return m_city; }
    Button *cartype() const { return m_cartype; }
    TextField *phoneNum() const { return m_phoneNum; }
    Label *labelInputOnce() const { return m_labelInputOnce; }
    Button *checkBox() const { return m_checkBox; }
    Button *searchBtn() const { return m_searchBtn; }
    TextField *hphm_3() const { return m_hphm_3; }
    TextField *hphm_5() const { return m_hphm_5; }
    ListSelectionAlert *alert() const { return m_alert.alert(); }

private:
    Button *pickerButton(const QString &objectName, const QRect &frame, const QString &title);
    TextField *entryField(const QString &objectName, const QRect &frame, const QString &placeholder);
    void pick(const QStringList &options, Button *button, const QString &defaultTitle);
    bool acceptPhoneNumber();

    // The key lists outlive the picker that reads them (declared before it).
    PropertyList proviceDictData;
    QStringList proviceListData;
    PropertyList cityDictData;
    QStringList cityListData;
    PropertyList cartypeDictData;
    QStringList cartypeListData;

    OptionPicker m_alert;
    Button *m_province = nullptr;
    Button *m_city = nullptr;
    Button *m_cartype = nullptr;
    TextField *m_phoneNum = nullptr;
    Label *m_labelInputOnce = nullptr;
    Button *m_checkBox = nullptr;
    Button *m_searchBtn = nullptr;
    TextField *m_hphm_3 = nullptr;
    TextField *m_hphm_5 = nullptr;
};
