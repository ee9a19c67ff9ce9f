/*
 * Builds each service address as bytes from three parts: the web base from ServiceSettings, then a
 * fixed path and query, then each caller value appended after its key text and form-encoded. Each
 * key carries its own separator, so the first value uses "?" and every later one uses "&". Where
 * the path already holds a fixed query, paging and extra keys start with "&".
 */
#include "common/service/Endpoints.h"

#include "common/service/ServiceSettings.h"
#include "platform/core/FormUrlEncoding.h"

namespace Endpoints {

namespace {

QByteArray web(const char *pathAndQuery)
{
    return ServiceSettings::webDomainName().toUtf8() + pathAndQuery;
}

// Appends a key's fixed text (with its "?" or "&" and "=") and the encoded value.
QByteArray &add(QByteArray &address, const char *key, const QString &value)
{
    // The encoded text holds only ASCII letters, digits, a few marks and percent triples, so the
    // Latin-1 conversion keeps it unchanged.
    return address.append(key).append(FormUrlEncoding::encode(value).toLatin1());
}

// Decimal first ("-" for a negative number), then encoded like any value.
QByteArray &add(QByteArray &address, const char *key, qint64 value)
{
    return add(address, key, QString::number(value));
}

// Without a page the address comes back untouched; with one, the key follows the direction, e.g.
// olderThan(120) appends "&lid=120" and newerThan(120) appends "&cid=120".
QByteArray &add(QByteArray &address, const std::optional<IdPage> &page)
{
    if (!page)
        return address;
    return add(address, page->direction == IdPage::Direction::NewerThan ? "&cid=" : "&lid=", page->id);
}

QByteArray withValue(const char *path, const char *key, const QString &value)
{
    QByteArray address = web(path);
    return add(address, key, value);
}

} // namespace

QByteArray getSlide()
{
    return web("/phone/vemo/getSlide?ids=0,0,0,0,0");
}

QByteArray srhJdc()
{
    // Uses the app API base rather than the web base, with the port written straight after it;
    // this only works because the base has no trailing "/".
    return ServiceSettings::appApiDomainName().toUtf8() + ":8001/phone/vemo/srhJdc?f=ios";
}

QByteArray srhJsz(const QString &dabh, const QString &sfzh)
{
    QByteArray address = withValue("/phone/vemo/srhJsz", "?dabh=", dabh);
    return add(address, "&sfzh=", sfzh);
}

QByteArray getWfdm(const QString &key)
{
    return withValue("/phone/vemo/getWfdm", "?key=", key);
}

QByteArray ask()
{
    return web("/phone/vemo/ask");
}

QByteArray askList(const QString &phone)
{
    return withValue("/phone/vemo/asklist", "?phone=", phone);
}

QByteArray replyList(const QString &phone)
{
    return withValue("/phone/vemo/replylist", "?phone=", phone);
}

QByteArray weihao(const QString &cityid)
{
    return withValue("/phone/vemo_xianxing/weihao", "?cityid=", cityid);
}

QByteArray daolu(const QString &aid, const QString &type)
{
    QByteArray address = withValue("/phone/vemo_xianxing/daolu", "?aid=", aid);
    return add(address, "&type=", type);
}

QByteArray getLinkage(const QString &cityid)
{
    return withValue("/phone/vemo/getLinkage", "?cityid=", cityid);
}

QByteArray chexing(const QString &cityid)
{
    return withValue("/phone/vemo_xianxing/chexing", "?cityid=", cityid);
}

QByteArray sslk(const QString &city, std::optional<qint64> sslklid)
{
    QByteArray address = withValue("/phone/vemo/sslk", "?city=", city);
    // The cursor is added only when given, so a first load sends "?city=x" and a later one
    // "?city=x&sslklid=57".
    return sslklid ? add(address, "&sslklid=", *sslklid) : address;
}

QByteArray travelReference(const QString &city, std::optional<IdPage> page)
{
    QByteArray address = withValue("/phone/vemo/content", "?catid=65&city=", city);
    return add(address, page);
}

QByteArray trafficNews(std::optional<IdPage> page)
{
    QByteArray address = web("/phone/vemo/content?posid=2");
    return add(address, page);
}

QByteArray handbook()
{
    return web("/phone/vemo/content?catid=188&siteid=5");
}

QByteArray contentOfCategory(const QString &catid)
{
    return withValue("/phone/vemo/content", "?catid=", catid);
}

QByteArray getCategory()
{
    return web("/phone/vemo/getCategory?catid=37");
}

QByteArray policePhone(const QString &aid, const QString &page)
{
    QByteArray address = withValue("/phone/vemo_service/policephone", "?aid=", aid);
    return add(address, "&page=", page);
}

QByteArray getPic()
{
    return web("/phone/vemo/getPic?catid=191&id=39");
}

QByteArray getPicDiagram(qint64 nid)
{
    // Extends the list address, whose fixed query already ends in "id=39", so the index follows
    // with "&", as in "...getPic?catid=191&id=39&nid=4".
    QByteArray address = getPic();
    return add(address, "&nid=", nid);
}

QByteArray busGroups()
{
    return web("/phone/vemo_service/type?type=jcbs");
}

QByteArray busLines(const QString &typeId)
{
    return withValue("/phone/vemo_service/jcbs", "?typeid=", typeId);
}

QByteArray articlePage(const QString &catid, const QString &id)
{
    QByteArray address = withValue("/phone/vemo/show", "?catid=", catid);
    return add(address, "&id=", id);
}

QByteArray serviceAreaPage()
{
    return web("/phone/vemo/show?catid=68&id=15752&siteid=1");
}

} // namespace Endpoints
