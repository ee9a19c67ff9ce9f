/*
 * Answers the two personal lookups of the sample service from JSON files in the data folder.
 * answer() chooses vehicleQuery or licenceQuery by request path and returns nothing for any other
 * path, so the caller can pass such requests on. The vehicle query must be a POST form whose
 * "hphminfo" field carries a "sign" equal to expectedSign() of it; only then is it split and
 * matched against vehicles.json. The licence query matches two URL query values against
 * licences.json. Each data file is reopened and parsed on every request, and a file that cannot be
 * opened or parsed yields {"status":0}.
 */
#include "VehicleRoutes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

QString setting(const char *variable, const QString &fallback)
{
    // A variable that is set but empty counts as unset, so the fallback applies.
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? fallback : value;
}

QByteArray md5Hex(const QByteArray &bytes)
{
    // Lower-case hex of the 16-byte digest: always 32 characters, so valid signature indices run
    // from 0 to 31.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray toJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject message(const QString &text)
{
    // The reply shape for refusals that carry a text: status 3 plus a "msg".
    return {{QStringLiteral("status"), 3}, {QStringLiteral("msg"), text}};
}

} // namespace

VehicleRoutes::VehicleRoutes(const QString &dataDir)
    : m_dataDir(dataDir)
{
}

std::optional<StandinReply> VehicleRoutes::answer(const StandinRequest &request) const
{
    if (request.path == "/phone/vemo/srhJdc")
        return vehicleQuery(request);
    if (request.path == "/phone/vemo/srhJsz")
        return licenceQuery(request);
    return std::nullopt;
}

QString VehicleRoutes::expectedSign(const QString &queryText)
{
    // All three settings are read anew on every call, so changing the environment between requests
    // takes effect at once.
    const QString prefix = setting("TAVRIN_SIGN_PREFIX", QStringLiteral("tavrin-pre"));
    const QString suffix = setting("TAVRIN_SIGN_SUFFIX", QStringLiteral("tavrin-suffix0"));
    const QString rule = setting("TAVRIN_SIGN_DIGIT_RULE",
        QStringLiteral("7,3,30,12,0,25,18,9,21,1,14,28,5,16,23,10,2,31,19,8,26,13,4,29,17,6,22,11,27,15,20"));
    // Two rounds of MD5: the second hashes the 32-character hex text of the first, not its raw
    // bytes.
    const QByteArray second = md5Hex(md5Hex((prefix + queryText + suffix).toUtf8()));
    QString sign;
    for (const QString &position : rule.split(QLatin1Char(','))) {
        bool ok = false;
        const int index = position.trimmed().toInt(&ok);
        // Entries that do not parse, or fall outside 0..31, are skipped. For example, the rule
        // "2,x,40,0" over hex starting "ab12" gives "1a".
        if (ok && index >= 0 && index < second.size())
            sign.append(QLatin1Char(second.at(index)));
    }
    return sign;
}

StandinReply VehicleRoutes::vehicleQuery(const StandinRequest &request) const
{
    const QString query = request.formValue("hphminfo");
    // Every check here happens before any data is read, and each failure gets the same status-3
    // message.
    if (request.method != "POST" || query.isEmpty() || request.formValue("sign") != expectedSign(query))
        return StandinReply::json(toJson(message(QStringLiteral("查询验证失败，请稍后再试"))));
    // "time_plate_type_code"; the plate and the type hold no "_" in the sample data.
    const QStringList parts = query.split(QLatin1Char('_'));
    // For example, "T_ABC123_02_4567" gives four parts: the plate is parts[1], the type parts[2]
    // and the code parts[3]. One "_" too many or too few gives status 0, the same as an unknown
    // plate.
    if (parts.size() != 4)
        return StandinReply::json(R"({"status":0})");
    QFile source(m_dataDir + QStringLiteral("/vehicles.json"));
    if (!source.open(QIODevice::ReadOnly))
        return StandinReply::json(R"({"status":0})");
    const QJsonArray vehicles = QJsonDocument::fromJson(source.readAll()).object().value(QStringLiteral("vehicles")).toArray();
    // The first entry with a matching plate decides the answer. An empty type or code in that
    // entry skips its check. A wrong type gives status 2, a wrong code gives a message, and only a
    // full match returns the entry's "reply" object.
    for (const QJsonValue &value : vehicles) {
        const QJsonObject vehicle = value.toObject();
        if (vehicle.value(QStringLiteral("plate")).toString() != parts.at(1))
            continue;
        const QJsonObject reply = vehicle.value(QStringLiteral("reply")).toObject();
        const QString type = vehicle.value(QStringLiteral("type")).toString();
        const QString code = vehicle.value(QStringLiteral("code")).toString();
        if (!type.isEmpty() && type != parts.at(2))
            return StandinReply::json(R"({"status":2})");
        if (!code.isEmpty() && code != parts.at(3))
            return StandinReply::json(toJson(message(QStringLiteral("车辆代码后4位不正确，请核对后再查询"))));
        return StandinReply::json(toJson(reply));
    }
    return StandinReply::json(R"({"status":0})");
}

StandinReply VehicleRoutes::licenceQuery(const StandinRequest &request) const
{
    QFile source(m_dataDir + QStringLiteral("/licences.json"));
    if (!source.open(QIODevice::ReadOnly))
        return StandinReply::json(R"({"status":0})");
    // There is no method or sign check here. A missing key reads as empty, and it then matches
    // only entries whose field is empty or absent.
    const QString dabh = request.queryValue("dabh").trimmed();
    const QString sfzh = request.queryValue("sfzh").trimmed();
    const QJsonArray licences = QJsonDocument::fromJson(source.readAll()).object().value(QStringLiteral("licences")).toArray();
    for (const QJsonValue &value : licences) {
        const QJsonObject licence = value.toObject();
        if (licence.value(QStringLiteral("dabh")).toString() == dabh
            && licence.value(QStringLiteral("sfzh")).toString() == sfzh)
            return StandinReply::json(toJson(licence.value(QStringLiteral("reply")).toObject()));
    }
    return StandinReply::json(R"({"status":0})");
}
