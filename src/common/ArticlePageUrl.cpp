/*
 * Builds an article page address from the web domain, the fixed show path and the form-encoded
 * category and article id.
 */
#include "common/ArticlePageUrl.h"

#include "common/FormEncoding.h"
#include "common/StatusEnvelope.h"

namespace ArticlePageUrl {

QString build(const QString &webDomainName, const QString &catid, const QString &id)
{
    return webDomainName + QLatin1String("/phone/vemo/show?catid=")
        + FormEncoding::encodeValue(catid) + QLatin1String("&id=") + FormEncoding::encodeValue(id);
}

// The JSON values are turned into text by StatusEnvelope::text and then take the string path.
QString build(const QString &webDomainName, const QJsonValue &catid, const QJsonValue &id)
{
    return build(webDomainName, StatusEnvelope::text(catid), StatusEnvelope::text(id));
}

} // namespace ArticlePageUrl
