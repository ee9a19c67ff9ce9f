// Any body as a service reply, through every reader of what the service sends: the envelope and
// its value readings, and each reply reader. The first byte picks the reader ('a' the first, 'b'
// the next, ...; any byte picks one), the rest is the body. One reader per input keeps each input
// small and lets the kept inputs name the reader they drive.
#include "common/service/ArticlePage.h"
#include "common/service/NewsItem.h"
#include "common/service/PictureRecord.h"
#include "common/service/StatusEnvelope.h"
#include "common/service/readers/BusGroupsReply.h"
#include "common/service/readers/BusLinesReply.h"
#include "common/service/readers/CategoryListReply.h"
#include "common/service/readers/ChexingReply.h"
#include "common/service/readers/DaoluReply.h"
#include "common/service/readers/LicenceQueryReply.h"
#include "common/service/readers/LinkageReply.h"
#include "common/service/readers/MessageListReply.h"
#include "common/service/readers/NewsListReply.h"
#include "common/service/readers/PictureListReply.h"
#include "common/service/readers/PoliceDirectoryReply.h"
#include "common/service/readers/RoadConditionReply.h"
#include "common/service/readers/SlideListReply.h"
#include "common/service/readers/VehicleQueryReply.h"
#include "common/service/readers/ViolationCodeReply.h"
#include "common/service/readers/WeihaoReply.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

void check(bool condition)
{
    if (!condition)
        abort();
}

void readEnvelope(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    envelope.isNonZero();
    envelope.exactlyOne();
    envelope.isTextOne();
    const QJsonObject &object = envelope.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        StatusEnvelope::integerValue(it.value());
        StatusEnvelope::text(it.value());
        for (const QJsonValue &item : envelope.list(it.key())) {
            NewsItem::rowText(item.toObject());
            StatusEnvelope::integerValue(item.toObject().value(QStringLiteral("id")));
        }
    }
}

void readNews(const QByteArray &body)
{
    for (const NewsItem &item : NewsListReply::read(body).news) {
        item.rowText();
        item.idValue();
    }
}

void readSlides(const QByteArray &body)
{
    SlideListReply::read(body);
    check(SlideListReply::read(body, 3).xx.size() <= 3);
    SlideListReply::isUsable(body);
}

void readArticlePage(const QByteArray &body)
{
    const ArticlePage page = ArticlePage::read(body, QStringLiteral("12"));
    check(page.texts.size() == page.addresses.size());
}

void readBusGroups(const QByteArray &body) { BusGroupsReply::read(body); }
void readBusLines(const QByteArray &body) { BusLinesReply::read(body); }
void readCategories(const QByteArray &body) { CategoryListReply::read(body); }
void readChexing(const QByteArray &body) { ChexingReply::read(body); }
void readDaolu(const QByteArray &body) { DaoluReply::read(body); }
void readLicence(const QByteArray &body) { LicenceQueryReply::read(body); }
void readLinkage(const QByteArray &body) { LinkageReply::read(body); }
void readQuestions(const QByteArray &body) { MessageListReply::readQuestions(body); }
void readAnswers(const QByteArray &body) { MessageListReply::readAnswers(body); }
void readPictures(const QByteArray &body) { PictureListReply::read(body); }
void readPictureRecord(const QByteArray &body) { PictureRecord::read(body); }
void readDirectory(const QByteArray &body) { PoliceDirectoryReply::read(body); }
void readRoadConditions(const QByteArray &body) { RoadConditionReply::read(body); }
void readVehicle(const QByteArray &body) { VehicleQueryReply::read(body); }
void readViolationCodes(const QByteArray &body) { ViolationCodeReply::read(body); }
void readWeihao(const QByteArray &body) { WeihaoReply::read(body); }

// In the order of the selector letters 'a', 'b', ...: the kept inputs depend on it, so a reader
// is only ever added at the end.
constexpr void (*kReaders[])(const QByteArray &) = {
    readEnvelope,       // a
    readNews,           // b
    readSlides,         // c
    readArticlePage,    // d
    readBusGroups,      // e
    readBusLines,       // f
    readCategories,     // g
    readChexing,        // h
    readDaolu,          // i
    readLicence,        // j
    readLinkage,        // k
    readQuestions,      // l
    readAnswers,        // m
    readPictures,       // n
    readPictureRecord,  // o
    readDirectory,      // p
    readRoadConditions, // q
    readVehicle,        // r
    readViolationCodes, // s
    readWeihao,         // t
};

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The readers log the problems of every malformed reply; printing them would slow each run
    // many times over and bury the fuzzer's own report.
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t selector = uint8_t(data[0] - 'a');
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    kReaders[selector % std::size(kReaders)](body);
    return 0;
}
