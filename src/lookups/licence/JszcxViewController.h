#pragma once

#include "platform/navigation/Screen.h"

class Button;
class TextField;

// The driving-licence query form: the file number and the identity card number from its interface
// file, and the search button, which opens the result screen with both as typed.
class JszcxViewController : public Screen
{
    Q_OBJECT
public:
    JszcxViewController();
    ~JszcxViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void textFiledReturnEditing(TextField *sender);
    void searchAction(Button *sender);

    TextField *fileNum() const { return m_fileNum; }
    TextField *idNum() const { return m_idNum; }
    Button *searchInf() const { return m_searchInf; }

private:
    TextField *m_fileNum = nullptr;
    TextField *m_idNum = nullptr;
    Button *m_searchInf = nullptr;
};
