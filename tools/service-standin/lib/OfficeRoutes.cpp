#include "OfficeRoutes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QJsonArray listIn(const QString &path)
{
    QFile source(path);
    // A missing or unreadable file gives an empty list, as does text that is not a JSON object.
    if (!source.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(source.readAll()).object().value(QStringLiteral("xx")).toArray();
}

StandinReply reply(const QJsonObject &object)
{
    return StandinReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Codes whose number or violation holds the text; every code for an empty text.
StandinReply violationCodes(const StandinRequest &request, const QString &dataDir)
{
    // The key is trimmed, and the substring match is case-sensitive.
    const QString key = request.queryValue("key").trimmed();
    QJsonArray found;
    for (const QJsonValue &entry : listIn(dataDir + QStringLiteral("/office/wfdm.json"))) {
        const QJsonObject code = entry.toObject();
        if (key.isEmpty() || code.value(QStringLiteral("code")).toString().contains(key)
            || code.value(QStringLiteral("wfxw")).toString().contains(key))
            found.append(code);
    }
    if (found.isEmpty())
        return reply({{QStringLiteral("status"), 0}});
    return reply({{QStringLiteral("status"), 1}, {QStringLiteral("xx"), found}});
}

StandinReply policeDirectory(const StandinRequest &request, const QString &dataDir)
{
    // Only 1 to 6 digits may become part of the file name; any other value gives an empty list.
    static const QRegularExpression cityCode(QStringLiteral("^[0-9]{1,6}$"));
    const QString city = request.queryValue("aid");
    const QJsonArray offices = cityCode.match(city).hasMatch()
        ? listIn(dataDir + QStringLiteral("/office/policephone-%1.json").arg(city))
        : QJsonArray();
    // This rounds up, e.g. 21 offices in pages of 10 make 3 pages.
    const int pagetotal = int((offices.size() + OfficeRoutes::DirectoryPageSize - 1) / OfficeRoutes::DirectoryPageSize);
    // A missing or non-numeric page reads as 0, which the loop's page >= 1 test rejects, so the
    // reply is status 0 with the page total. Page 3 of those 21 starts at index 20 and shows one
    // entry.
    const int page = request.queryValue("page").toInt();
    QJsonArray shown;
    for (int i = (page - 1) * OfficeRoutes::DirectoryPageSize;
         page >= 1 && i < offices.size() && shown.size() < OfficeRoutes::DirectoryPageSize; ++i)
        shown.append(offices.at(i));
    if (shown.isEmpty())
        return reply({{QStringLiteral("status"), 0}, {QStringLiteral("pagetotal"), pagetotal}});
    return reply({{QStringLiteral("status"), 1}, {QStringLiteral("pagetotal"), pagetotal}, {QStringLiteral("xx"), shown}});
}

} // namespace

std::optional<StandinReply> OfficeRoutes::answer(const StandinRequest &request, const QString &dataDir)
{
    if (request.path == "/phone/vemo/getWfdm")
        return violationCodes(request, dataDir);
    if (request.path == "/phone/vemo_service/policephone")
        return policeDirectory(request, dataDir);
    return std::nullopt;
}
