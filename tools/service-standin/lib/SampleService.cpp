/*
 * Answers the phone application's requests from files under a data folder, acting as the
 * StandinService's fallback. answer tries the routes in a fixed order: slide files and the slide
 * list, the office routes, article pages, news and road-condition lists paged by id cursors,
 * police online, vehicle lookups and restriction files. Anything left over is answered from
 * replies/ files chosen by path and query. File replies carry an ETag, and JSON replies have
 * {base} and date placeholders filled. Police-online state lives in one shared PoliceOnlineRoutes,
 * so questions persist across requests, while a VehicleRoutes is made afresh for each request.
 */
#include "SampleService.h"

#include "PoliceOnlineRoutes.h"
#include "ReleasesRoutes.h"
#include "VehicleRoutes.h"
#include "OfficeRoutes.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

bool isPlainNumber(const QString &text)
{
    // An optional minus and 1 to 12 digits: plain enough to go into a file name and short enough
    // for a qint64.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,12}$"));
    return digits.match(text).hasMatch();
}

qint64 idOf(const QJsonValue &value)
{
    // Numeric JSON ids are truncated. String ids give their leading integer after spaces, so "
    // 42a" gives 42; anything else gives 0.
    if (value.isDouble())
        return static_cast<qint64>(value.toDouble());
    static const QRegularExpression leading(QStringLiteral("^\\s*(-?[0-9]+)"));
    const auto match = leading.match(value.toString());
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QByteArray toJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray noData()
{
    return R"({"status":0})";
}

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray contentTypeOf(const QString &path)
{
    // Decided by suffix only; anything not png, jpg/jpeg or html is served as JSON.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("html"))
        return "text/html; charset=utf-8";
    return "application/json; charset=utf-8";
}

} // namespace

SampleService::SampleService(const QString &dataDir)
    : m_dataDir(dataDir)
    , m_policeOnline(std::make_shared<PoliceOnlineRoutes>())
{
}

void SampleService::install(StandinService &service, const QString &baseUrl)
{
    // The lambda keeps this, so the SampleService must outlive the StandinService's use of the
    // fallback.
    service.setFallback([this, baseUrl](const StandinRequest &request) { return answer(request, baseUrl); });
}

StandinReply SampleService::answer(const StandinRequest &request, const QString &baseUrl)
{
    const QString path = QString::fromUtf8(request.path);
    // /slides/x.png is read as slides/x.png under the data folder. Any '..' in the path is refused
    // with 404.
    if (path.startsWith(QLatin1String("/slides/"))) {
        const QString relative = path.mid(1);
        if (relative.contains(QLatin1String("..")))
            return StandinReply::html("<html><body>Not Found</body></html>", 404);
        return file(relative, contentTypeOf(relative));
    }
    if (path == QLatin1String("/phone/vemo/getSlide")) {
        StandinReply reply = file(QStringLiteral("slides/slides.json"), "application/json; charset=utf-8");
        reply.body = withPlaceholders(reply.body, baseUrl);
        return reply;
    }
    // Order matters here: the first route that claims the path wins, and fixedReply, last, catches
    // everything else.
    if (auto office = OfficeRoutes::answer(request, m_dataDir))
        return *office;
    if (path == QLatin1String("/phone/vemo/show"))
        return articlePage(request);
    if (path == QLatin1String("/phone/vemo/content"))
        return newsList(request);
    if (path == QLatin1String("/phone/vemo/sslk"))
        return roadConditions(request);
    if (const auto reply = m_policeOnline->answer(request))
        return *reply;
    if (const auto reply = VehicleRoutes(m_dataDir).answer(request))
        return *reply;
    if (const auto relative = ReleasesRoutes::dataFile(request))
        return dataOrNoData(*relative, baseUrl);
    return fixedReply(request, baseUrl);
}

StandinReply SampleService::file(const QString &relativePath, const QByteArray &contentType) const
{
    QFile source(m_dataDir + QLatin1Char('/') + relativePath);
    if (!source.open(QIODevice::ReadOnly))
        return StandinReply::html("<html><body>Not Found</body></html>", 404);
    StandinReply reply = StandinReply::json(source.readAll());
    reply.contentType = contentType;
    // Lets the banner's cache revalidate.
    reply.etag = '"' + md5Hex(reply.body).left(16) + '"';
    return reply;
}

QByteArray SampleService::withPlaceholders(QByteArray json, const QString &baseUrl) const
{
    // {base} becomes baseUrl, and {date+0} to {date+2} become today and the next two days as
    // yyyy-MM-dd. Any other offset is left as written.
    json.replace("{base}", baseUrl.toUtf8());
    const QDate today = QDate::currentDate();
    for (int offset = 0; offset < 3; ++offset) {
        json.replace(QStringLiteral("{date+%1}").arg(offset).toUtf8(),
                     today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")).toUtf8());
    }
    return json;
}

StandinReply SampleService::fixedReply(const StandinRequest &request, const QString &baseUrl) const
{
    const QString path = QString::fromUtf8(request.path).mid(1);
    if (path.isEmpty() || path.contains(QLatin1String("..")))
        return StandinReply::html("<html><body>Not Found</body></html>", 404);
    // Each query pair with a plain-number value adds a specific candidate, in query order, before
    // the general one. For example, /a/b?cityid=12&q=x tries replies/a/b/cityid=12.json, then
    // replies/a/b.json.
    const qsizetype question = request.target.indexOf('?');
    const QByteArray query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    QStringList candidates;
    for (const QByteArray &pair : query.split('&')) {
        const QString key = QString::fromUtf8(pair.left(pair.indexOf('=')));
        const QString value = request.queryValue(pair.left(pair.indexOf('=')));
        // Empty pairs, such as one left by a trailing '&', add nothing.
        if (!pair.isEmpty() && isPlainNumber(value))
            candidates.append(QStringLiteral("replies/%1/%2=%3.json").arg(path, key, value));
    }
    candidates.append(QStringLiteral("replies/%1.json").arg(path));
    // The first candidate that exists wins; if none exists the reply is 404.
    for (const QString &candidate : candidates) {
        if (QFile::exists(m_dataDir + QLatin1Char('/') + candidate)) {
            StandinReply reply = file(candidate, "application/json; charset=utf-8");
            reply.body = withPlaceholders(reply.body, baseUrl);
            return reply;
        }
    }
    return StandinReply::html("<html><body>Not Found</body></html>", 404);
}

StandinReply SampleService::dataOrNoData(const QString &relativePath, const QString &baseUrl) const
{
    // A missing file is an ordinary empty answer, {"status":0}, not a 404.
    if (!QFile::exists(m_dataDir + QLatin1Char('/') + relativePath))
        return StandinReply::json(noData());
    StandinReply reply = file(relativePath, "application/json; charset=utf-8");
    reply.body = withPlaceholders(reply.body, baseUrl);
    return reply;
}

StandinReply SampleService::articlePage(const StandinRequest &request) const
{
    const QString catid = request.queryValue("catid");
    const QString id = request.queryValue("id");
    // Both ids must be plain numbers before they name a file. Otherwise, or when the file is
    // missing, a generated page is returned with the ids HTML-escaped.
    if (isPlainNumber(catid) && isPlainNumber(id)) {
        const QString relative = QStringLiteral("pages/%1-%2.html").arg(catid, id);
        if (QFile::exists(m_dataDir + QLatin1Char('/') + relative))
            return file(relative, "text/html; charset=utf-8");
    }
    const QString title = QStringLiteral("文章 %1").arg(id.toHtmlEscaped());
    return StandinReply::html(QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
        "<body><h3>%1</h3><p>栏目 %2 的文章正文。</p></body></html>\n")
                                  .arg(title, catid.toHtmlEscaped())
                                  .toUtf8());
}

QJsonArray SampleService::listIn(const QString &relativePath, const QString &key) const
{
    QFile source(m_dataDir + QLatin1Char('/') + relativePath);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    // A missing file, invalid JSON or a missing key each give an empty array.
    return QJsonDocument::fromJson(source.readAll()).object().value(key).toArray();
}

namespace {

// Entries are kept newest first. No cursor: the newest page; newer: entries above the id (the
// page just above it); older: the page below the id.
QJsonArray pageOf(const QJsonArray &entries, const QString &idKey, std::optional<qint64> newerThan,
                  std::optional<qint64> olderThan, int pageSize)
{
    // With a newer cursor, the page is the last pageSize entries above it. For example, ids 10 to
    // 1 with newer than 3 and size 5 give 8, 7, 6, 5, 4. The newer cursor wins when both are
    // given.
    QJsonArray page;
    if (newerThan) {
        QJsonArray newer;
        for (const QJsonValue &entry : entries) {
            if (idOf(entry.toObject().value(idKey)) > *newerThan)
                newer.append(entry);
        }
        for (qsizetype i = std::max<qsizetype>(0, newer.size() - pageSize); i < newer.size(); ++i)
            page.append(newer.at(i));
        return page;
    }
    // Otherwise the page is the first pageSize entries, from the top or from below the older
    // cursor. For example, older than 8 with size 5 gives 7, 6, 5, 4, 3.
    for (const QJsonValue &entry : entries) {
        if (page.size() >= pageSize)
            break;
        if (!olderThan || idOf(entry.toObject().value(idKey)) < *olderThan)
            page.append(entry);
    }
    return page;
}

std::optional<qint64> cursor(const StandinRequest &request, const QByteArray &key)
{
    const QString value = request.queryValue(key);
    // An absent or empty parameter means no cursor. Text without a leading number is a cursor of
    // 0.
    if (value.isEmpty())
        return std::nullopt;
    return idOf(value);
}

} // namespace

StandinReply SampleService::newsList(const StandinRequest &request) const
{
    const QString catid = request.queryValue("catid");
    const QString city = request.queryValue("city");
    QString source;
    // Category 65 reads per-city travel files and needs a plain-number city. posid=2 selects one
    // fixed file, and other plain-number categories read their own file.
    if (catid == QLatin1String("65"))
        source = isPlainNumber(city) ? QStringLiteral("travel/%1.json").arg(city) : QString();
    else if (request.queryValue("posid") == QLatin1String("2"))
        source = QStringLiteral("news/posid-2.json");
    else if (isPlainNumber(catid))
        source = QStringLiteral("news/catid-%1.json").arg(catid);

    QJsonArray entries = source.isEmpty() ? QJsonArray() : listIn(source, QStringLiteral("news"));
    if (entries.isEmpty() && isPlainNumber(catid) && catid != QLatin1String("65")) {
        // A service-guide category without its own file: three made-up articles.
        for (int i = 3; i >= 1; --i) {
            // Ids run from catid*100+3 down to +1, so catid 7 gives 703, 702, 701, and the cursors
            // page them like file entries.
            entries.append(QJsonObject {{QStringLiteral("id"), catid.toInt() * 100 + i},
                                        {QStringLiteral("title"), QStringLiteral("办事指南 %1-%2").arg(catid).arg(i)},
                                        {QStringLiteral("inputtime"), QStringLiteral("2014-05-01")},
                                        {QStringLiteral("desc"), QStringLiteral("所需材料与流程")}});
        }
    }
    // cid asks for newer entries and lid for older ones. An empty page is answered with
    // {"status":0}.
    const QJsonArray page = pageOf(entries, QStringLiteral("id"), cursor(request, "cid"),
                                   cursor(request, "lid"), PageSize);
    if (page.isEmpty())
        return StandinReply::json(noData());
    return StandinReply::json(toJson({{QStringLiteral("status"), 1}, {QStringLiteral("news"), page}}));
}

StandinReply SampleService::roadConditions(const StandinRequest &request) const
{
    const QString city = request.queryValue("city");
    const QJsonArray entries = isPlainNumber(city)
        ? listIn(QStringLiteral("roads/%1.json").arg(city), QStringLiteral("c"))
        : QJsonArray();
    // Road conditions page only backwards, comparing sslklid against each entry's sslkid.
    const QJsonArray page = pageOf(entries, QStringLiteral("sslkid"), std::nullopt,
                                   cursor(request, "sslklid"), PageSize);
    if (page.isEmpty())
        return StandinReply::json(noData());
    return StandinReply::json(toJson({{QStringLiteral("status"), 1}, {QStringLiteral("c"), page}}));
}
