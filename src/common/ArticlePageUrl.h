#pragma once

#include <QJsonValue>
#include <QString>

// The address of one of the service's article pages:
// webDomainName + "/phone/vemo/show?catid=" + category + "&id=" + article, values encoded.
namespace ArticlePageUrl {

QString build(const QString &webDomainName, const QString &catid, const QString &id);
// Values in their text form (numbers in decimal).
QString build(const QString &webDomainName, const QJsonValue &catid, const QJsonValue &id);

} // namespace ArticlePageUrl
