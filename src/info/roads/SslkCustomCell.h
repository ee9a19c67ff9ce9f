#pragma once

#include "platform/lists/TableViewCell.h"

#include <QImage>
#include <QString>

class ImageView;
class Label;

// One road-condition report: status icon and name, place, time and the report's text. Its layout
// comes from the interface file "SslkCustomCell"; a thin line runs 5 points under the icon.
class SslkCustomCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit SslkCustomCell(const QString &reuseIdentifier = QStringLiteral("CustomCellIdentifier0"),
                            QWidget *parent = nullptr);
    ~SslkCustomCell() override;

    QImage image() const { return m_image; }
    QString name() const { return m_name; }
    QString dec() const { return m_dec; }
    QString addr() const { return m_addr; }
    QString date() const { return m_date; }

    // Each does nothing when given the value it already holds; an empty value clears its view.
    void setImage(const QImage &image);
    void setName(const QString &name);
    void setDec(const QString &dec);
    void setAddr(const QString &addr);
    void setDate(const QString &date);

    // From the interface file; null (and reported) when the file lacks one.
    ImageView *titleImage = nullptr;
    Label *titleLabel = nullptr;
    Label *detailLabel = nullptr;
    Label *titleAddr = nullptr;
    Label *titleDate = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void awakeFromNib();
    void drawTableLine();
    Label *labelOutlet(const QString &objectName);
    ImageView *imageOutlet(const QString &objectName);
    static bool show(QString &stored, Label *label, const QString &text);

    QWidget *m_layout = nullptr;
    QImage m_image;
    QString m_name;
    QString m_dec;
    QString m_addr;
    QString m_date;
};
