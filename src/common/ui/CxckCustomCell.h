#pragma once

#include "platform/lists/TableViewCell.h"

#include <QString>

class Label;

// The three-line news row: title, publication time, description. Its layout comes from the
// interface file "CxckCustomCell".
class CxckCustomCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit CxckCustomCell(const QString &reuseIdentifier = QStringLiteral("CustomCellIdentifier"),
                            QWidget *parent = nullptr);
    ~CxckCustomCell() override;

    QString name() const { return m_name; }
    QString date() const { return m_date; }
    QString dec() const { return m_dec; }

    // Each does nothing when given the text it already holds.
    void setName(const QString &name);
    void setDate(const QString &date);
    void setDec(const QString &dec);

    // From the interface file; null (and reported) when the file lacks one.
    Label *titleLabel = nullptr;
    Label *dateLabel = nullptr;
    Label *detailLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static void show(QString &stored, Label *label, const QString &text);

    QWidget *m_layout = nullptr;
    QString m_name;
    QString m_date;
    QString m_dec;
};
