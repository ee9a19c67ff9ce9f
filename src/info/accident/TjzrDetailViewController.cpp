/*
 * Shows one liability diagram. loadView loads the interface file and takes the three outlets, and
 * viewDidLoad then asks the service for the diagram at m_row, so setRow must be called before the
 * view loads. readDiagram parses the reply and decodes its base64 picture; diagramArrived then
 * fills the title, picture and explanation. The outlets are QPointers, and each use checks for
 * null, so a missing outlet is just left out.
 */
#include "info/accident/TjzrDetailViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "common/service/Base64AndImageHelp.h"
#include "common/service/Endpoints.h"
#include "common/service/PictureRecord.h"
#include "common/ui/ServiceRequests.h"
#include "platform/resources/ImageDecoding.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/core/SystemLog.h"


namespace {
// This line limit applies to both the title and the explanation.
constexpr int MaximumLines = 40;
}

TjzrDetailViewController::TjzrDetailViewController() = default;

void TjzrDetailViewController::setRow(qint64 row)
{
    m_row = row;
}

void TjzrDetailViewController::loadView()
{
    loadInterface(QStringLiteral("TjzrDetailViewController"));
    m_titleLabel = outlet<Label>(QStringLiteral("titleLabel"));
    m_detailImage = outlet<ImageView>(QStringLiteral("detailImage"));
    m_detailLabel = outlet<Label>(QStringLiteral("detailLabel"));
    // Top-left alignment makes multi-line text start at the label's top.
    for (Label *label : {m_titleLabel.data(), m_detailLabel.data()}) {
        if (label)
            label->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (m_detailImage)
        m_detailImage->setContentMode(ImageView::ContentMode::ScaleAspectFit);
}

void TjzrDetailViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    initTjzr();
}

void TjzrDetailViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // The interface file places the explanation down to the window's bottom.
    keepFramesInPlaceUnderNavigationBar(this);
}

void TjzrDetailViewController::initTjzr()
{
    // readDiagram works on the reply body, and its result is handed to diagramArrived.
    sendServiceRequest<Diagram>(*this, RequestLifetime::KeepsScreen, Endpoints::getPicDiagram(m_row),
                                &TjzrDetailViewController::readDiagram,
                                [this](Diagram &&diagram) { diagramArrived(diagram); });
}

TjzrDetailViewController::Diagram TjzrDetailViewController::readDiagram(const QByteArray &body)
{
    Diagram diagram{PictureRecord::read(body), {}};
    if (diagram.record.hasData()) {
        // If the base64 text cannot be decoded, the image is null and the picture shows nothing,
        // but the title and explanation are still shown.
        const std::optional<QByteArray> bytes = Base64AndImageHelp::mydataWithBase64EncodedString(diagram.record.image);
        diagram.image = bytes ? ImageDecoding::fromData(*bytes) : QImage();
    }
    return diagram;
}

void TjzrDetailViewController::diagramArrived(const Diagram &diagram)
{
    const PictureRecord &record = diagram.record;
    // Without data, only the title changes; the picture and explanation keep whatever the
    // interface file gave them.
    if (!record.hasData()) {
        if (m_titleLabel)
            m_titleLabel->setText(QStringLiteral("无图解责任信息"));
        return;
    }
    SystemLog::write(QStringLiteral("Title:%1").arg(record.title));
    if (m_titleLabel) {
        m_titleLabel->setNumberOfLines(MaximumLines);
        m_titleLabel->setFontSize(14);
        m_titleLabel->setText(record.title);
    }
    if (m_detailImage)
        m_detailImage->setImage(diagram.image);
    if (m_detailLabel) {
        m_detailLabel->setNumberOfLines(MaximumLines);
        m_detailLabel->setFontSize(12);
        m_detailLabel->setText(record.desc);
    }
}
