#pragma once

#include "platform/lists/TableViewCell.h"

#include <QString>

class Label;

// A phone number to dial: the handset icon and the number beside it. The icon is decoration; a tap
// anywhere on the row dials.
class DialCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit DialCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    Label *numberLabel() const { return m_number; }

private:
    Label *m_number = nullptr;
};
