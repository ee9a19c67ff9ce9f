#pragma once

// Paths of the authority's web service, appended to webDomainName (the vehicle query to
// appApiDomainName). A constant ending in "=" is followed by an encoded value.
namespace Endpoints {

// Headline slides ("xx"); the fixed query is sent as written.
inline constexpr char GetSlide[] = "/phone/vemo/getSlide?ids=0,0,0,0,0";

// Vehicle query, a form POST ("hphminfo", "sign") on appApiDomainName.
inline constexpr char SrhJdc[] = ":8001/phone/vemo/srhJdc?f=ios";

// Driving-licence query: file number, then identity card number.
inline constexpr char SrhJsz[] = "/phone/vemo/srhJsz?dabh=";
inline constexpr char SrhJszIdentity[] = "&sfzh=";

// Violation-code search text.
inline constexpr char GetWfdm[] = "/phone/vemo/getWfdm?key=";

// Question form, a POST ("phone", "ask"), and the two message lists by phone number.
inline constexpr char Ask[] = "/phone/vemo/ask";
inline constexpr char AskList[] = "/phone/vemo/asklist?phone=";
inline constexpr char ReplyList[] = "/phone/vemo/replylist?phone=";

// City restrictions.
inline constexpr char Weihao[] = "/phone/vemo_xianxing/weihao?cityid=";
inline constexpr char Daolu[] = "/phone/vemo_xianxing/daolu?aid=";
inline constexpr char DaoluType[] = "&type=";
inline constexpr char GetLinkage[] = "/phone/vemo/getLinkage?cityid=";
inline constexpr char Chexing[] = "/phone/vemo_xianxing/chexing?cityid=";

// Real-time road conditions by city; refresh and load more add the cursor.
inline constexpr char Sslk[] = "/phone/vemo/sslk?city=";
inline constexpr char SslkCursor[] = "&sslklid=";

// Article lists ("news").
inline constexpr char Content[] = "/phone/vemo/content";
inline constexpr char TravelReference[] = "/phone/vemo/content?catid=65&city=";
inline constexpr char TrafficNews[] = "/phone/vemo/content?posid=2";
inline constexpr char Handbook[] = "/phone/vemo/content?catid=188&siteid=5";
inline constexpr char ContentOfCategory[] = "/phone/vemo/content?catid=";
// Cursors of the article lists: entries newer than the id (refresh), older (load more).
inline constexpr char NewerThan[] = "&cid=";
inline constexpr char OlderThan[] = "&lid=";

// Service-guide categories.
inline constexpr char GetCategory[] = "/phone/vemo/getCategory?catid=37";

// Police phone directory: city code, then page.
inline constexpr char PolicePhone[] = "/phone/vemo_service/policephone?aid=";
inline constexpr char PolicePhonePage[] = "&page=";

// Liability diagrams: the list, and one diagram by index.
inline constexpr char GetPic[] = "/phone/vemo/getPic?catid=191&id=39";
inline constexpr char GetPicDiagram[] = "&nid=";

// Airport buses: the groups, and the lines of one group.
inline constexpr char BusGroups[] = "/phone/vemo_service/type?type=jcbs";
inline constexpr char BusLines[] = "/phone/vemo_service/jcbs?typeid=";

// Article pages (see ArticlePageUrl).
inline constexpr char Show[] = "/phone/vemo/show";

} // namespace Endpoints
