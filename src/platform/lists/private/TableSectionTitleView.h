#pragma once

#include <QWidget>

class Label;

// The view a table makes itself for a section's title: a label on a band (plain tables) or on the
// table's own background (grouped ones). A table keeps only those in sight and reuses the rest.
class TableSectionTitleView : public QWidget
{
    Q_OBJECT
public:
    TableSectionTitleView(bool grouped, QWidget *parent);

    QString title() const;
    void setTitle(const QString &title);

private:
    Label *m_label = nullptr;
};
