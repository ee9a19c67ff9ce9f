#pragma once

#include "common/service/PictureRecord.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/Screen.h"

#include <QImage>
#include <QPointer>

// One liability diagram, asked for by its position in the list: title, picture and explanation.
class TjzrDetailViewController : public Screen
{
    Q_OBJECT
public:
    TjzrDetailViewController();

    qint64 row() const { return m_row; }
    void setRow(qint64 row);

    Label *titleLabel() const { return m_titleLabel; }
    ImageView *detailImage() const { return m_detailImage; }
    Label *detailLabel() const { return m_detailLabel; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initTjzr();

private:
    // A diagram read, and its picture decoded, away from the main thread.
    struct Diagram
    {
        PictureRecord record;
        QImage image;
    };
    static Diagram readDiagram(const QByteArray &body);
    void diagramArrived(const Diagram &diagram);

    qint64 m_row = 0;
    QPointer<Label> m_titleLabel;
    QPointer<ImageView> m_detailImage;
    QPointer<Label> m_detailLabel;
};
