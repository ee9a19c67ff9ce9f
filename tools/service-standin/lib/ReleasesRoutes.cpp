/*
 * Maps the four restriction endpoints to a sample JSON file path under restrictions/, naming the
 * file from the request's query codes; any other path gets no file.
 */
#include "ReleasesRoutes.h"

#include <QRegularExpression>

namespace ReleasesRoutes {

namespace {

// Only plain codes name files.
QString code(const StandinRequest &request, const QByteArray &key)
{
    // Only 1 to 8 digits are kept, so a value can't add '/' or '..' to the path. Anything else,
    // including an absent value, names none.json; for example, cityid=abc gives
    // restrictions/weihao/none.json.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    const QString value = request.queryValue(key);
    return digits.match(value).hasMatch() ? value : QStringLiteral("none");
}

}

std::optional<QString> dataFile(const StandinRequest &request)
{
    const QByteArray &path = request.path;
    if (path == "/phone/vemo_xianxing/weihao")
        return QStringLiteral("restrictions/weihao/%1.json").arg(code(request, "cityid"));
    if (path == "/phone/vemo/getLinkage")
        return QStringLiteral("restrictions/linkage/%1.json").arg(code(request, "cityid"));
    if (path == "/phone/vemo_xianxing/daolu")
        return QStringLiteral("restrictions/daolu/%1-%2.json").arg(code(request, "aid"), code(request, "type"));
    if (path == "/phone/vemo_xianxing/chexing")
        return QStringLiteral("restrictions/chexing/%1.json").arg(code(request, "cityid"));
    return std::nullopt;
}

}
