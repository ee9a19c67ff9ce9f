#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The addresses of the authority's web service, each built from the screen's values: the base
// address from the service settings, the fixed path and query as the service expects them, and
// every value encoded as a form value (integers in decimal). The result is the encoded address,
// ready for a request; no screen puts a query together itself.
namespace Endpoints {

// Paging of the article lists by entry id: entries newer than the id ("cid", on refresh) or older
// than it ("lid", on load more).
struct IdPage
{
    enum class Direction { NewerThan, OlderThan };
    Direction direction;
    qint64 id;

    static IdPage newerThan(qint64 id) { return {Direction::NewerThan, id}; }
    static IdPage olderThan(qint64 id) { return {Direction::OlderThan, id}; }
};

// Headline slides ("xx"), read synchronously and cached.
QByteArray getSlide();

// Vehicle query on appApiDomainName, a form POST of "hphminfo" and "sign".
QByteArray srhJdc();

// Driving-licence query.
QByteArray srhJsz(const QString &dabh, const QString &sfzh);

// Violation codes matching a search text.
QByteArray getWfdm(const QString &key);

// Police online: the question POST ("phone", "ask") and the two message lists.
QByteArray ask();
QByteArray askList(const QString &phone);
QByteArray replyList(const QString &phone);

// City restrictions.
QByteArray weihao(const QString &cityid);
QByteArray daolu(const QString &aid, const QString &type);
QByteArray getLinkage(const QString &cityid);
QByteArray chexing(const QString &cityid);

// Real-time road conditions of a city; refresh and load more send the cursor as "sslklid".
QByteArray sslk(const QString &city, std::optional<qint64> sslklid = std::nullopt);

// Article lists ("news").
QByteArray travelReference(const QString &city, std::optional<IdPage> page = std::nullopt);
QByteArray trafficNews(std::optional<IdPage> page = std::nullopt);
QByteArray handbook();
QByteArray contentOfCategory(const QString &catid);

// Service-guide categories.
QByteArray getCategory();

// Police phone directory of a city, one page (a positive decimal text).
QByteArray policePhone(const QString &aid, const QString &page);

// Liability diagrams: the list, and one diagram by its index.
QByteArray getPic();
QByteArray getPicDiagram(qint64 nid);

// Airport buses: the groups, and the lines of one group.
QByteArray busGroups();
QByteArray busLines(const QString &typeId);

// An article page, shown in the web-page screen.
QByteArray articlePage(const QString &catid, const QString &id);
// The fixed page on the highway service areas.
QByteArray serviceAreaPage();

} // namespace Endpoints
