#pragma once

#include "platform/views/Button.h"
#include "platform/navigation/Screen.h"
#include "platform/views/TextField.h"

#include <QPointer>

// The violation-code lookup's entry: a search text and the button that opens the result for it.
class WfjfcxViewController : public Screen
{
    Q_OBJECT
public:
    WfjfcxViewController();

    void viewDidLoad() override;

    void searchAction();
    // The return key of the search field: the keyboard goes.
    void textFiledReturnEditing(TextField *sender);

    TextField *searchTextField() const { return m_searchTextField; }
    Button *searchBtn() const { return m_searchBtn; }

private:
    void buildSearchTextField();

    QPointer<TextField> m_searchTextField;
    QPointer<Button> m_searchBtn;
};
