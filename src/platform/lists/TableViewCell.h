#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class ImageView;
class Label;

// One row of a table. Custom cells add their subviews to contentView().
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Default, Subtitle, Value1 };
    enum class AccessoryType { None, DisclosureIndicator };
    enum class SelectionStyle { None, Blue, Gray };

    TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const;
    Style style() const;

    Label *textLabel();
    Label *detailTextLabel();
    ImageView *imageView();
    QWidget *contentView() const;

    AccessoryType accessoryType() const;
    void setAccessoryType(AccessoryType type);
    SelectionStyle selectionStyle() const;
    void setSelectionStyle(SelectionStyle style);

    bool isSelected() const;
    virtual void setSelected(bool selected, bool animated);
    // Called before the table hands the cell out again from its reuse queue.
    virtual void prepareForReuse();
    // Places the labels, the image and the content view; the table calls it before showing the cell.
    virtual void layoutSubviews();

    // The line under the row, drawn when the table shows separators.
    void setSeparatorVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
