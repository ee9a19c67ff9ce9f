/*
 * Checks the address builders of Endpoints against fixed web and API base addresses set through
 * the environment. Plain values show each path and fixed query. Awkward values show that every
 * supplied value is percent-encoded within its own key. A late change of the environment shows
 * that the bases are read each time an address is built.
 */
#include "common/service/Endpoints.h"
#include "support/ScopedEnvironment.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Points the service settings at fixed hosts for one test.
class EndpointsTest : public ::testing::Test
{
private:
    // Given with a trailing slash, yet the built addresses have a single slash before "phone".
    ScopedEnvironment m_web {"TAVRIN_WEB_DOMAIN_NAME", "http://web.example/"};
    // Given without a port; the API address gains ":8001" when built.
    ScopedEnvironment m_api {"TAVRIN_APP_API_DOMAIN_NAME", "http://api.example"};
};

using Endpoints::IdPage;

} // namespace

TEST_F(EndpointsTest, EveryEndpointWithPlainValues)
{
    // IdPage::newerThan adds "cid", IdPage::olderThan adds "lid", and leaving it out adds neither.
    // sslk likewise adds "sslklid" only when an id is given.
    const struct { QByteArray built; QByteArray expected; } cases[] = {
        {Endpoints::getSlide(), "http://web.example/phone/vemo/getSlide?ids=0,0,0,0,0"},
        {Endpoints::srhJdc(), "http://api.example:8001/phone/vemo/srhJdc?f=ios"},
        {Endpoints::srhJsz(u"1301"_s, u"13010219"_s), "http://web.example/phone/vemo/srhJsz?dabh=1301&sfzh=13010219"},
        {Endpoints::getWfdm(u"1039"_s), "http://web.example/phone/vemo/getWfdm?key=1039"},
        {Endpoints::ask(), "http://web.example/phone/vemo/ask"},
        {Endpoints::askList(u"13800000000"_s), "http://web.example/phone/vemo/asklist?phone=13800000000"},
        {Endpoints::replyList(u"13800000000"_s), "http://web.example/phone/vemo/replylist?phone=13800000000"},
        {Endpoints::weihao(u"130"_s), "http://web.example/phone/vemo_xianxing/weihao?cityid=130"},
        {Endpoints::daolu(u"1301"_s, u"2"_s), "http://web.example/phone/vemo_xianxing/daolu?aid=1301&type=2"},
        {Endpoints::getLinkage(u"131"_s), "http://web.example/phone/vemo/getLinkage?cityid=131"},
        {Endpoints::chexing(u"132"_s), "http://web.example/phone/vemo_xianxing/chexing?cityid=132"},
        {Endpoints::sslk(u"3364"_s), "http://web.example/phone/vemo/sslk?city=3364"},
        {Endpoints::sslk(u"3364"_s, 220), "http://web.example/phone/vemo/sslk?city=3364&sslklid=220"},
        {Endpoints::travelReference(u"130"_s), "http://web.example/phone/vemo/content?catid=65&city=130"},
        {Endpoints::travelReference(u"130"_s, IdPage::newerThan(120)),
         "http://web.example/phone/vemo/content?catid=65&city=130&cid=120"},
        {Endpoints::travelReference(u"130"_s, IdPage::olderThan(101)),
         "http://web.example/phone/vemo/content?catid=65&city=130&lid=101"},
        {Endpoints::trafficNews(), "http://web.example/phone/vemo/content?posid=2"},
        {Endpoints::trafficNews(IdPage::newerThan(7)), "http://web.example/phone/vemo/content?posid=2&cid=7"},
        {Endpoints::trafficNews(IdPage::olderThan(3)), "http://web.example/phone/vemo/content?posid=2&lid=3"},
        {Endpoints::handbook(), "http://web.example/phone/vemo/content?catid=188&siteid=5"},
        {Endpoints::contentOfCategory(u"40"_s), "http://web.example/phone/vemo/content?catid=40"},
        {Endpoints::getCategory(), "http://web.example/phone/vemo/getCategory?catid=37"},
        {Endpoints::policePhone(u"130"_s, u"2"_s), "http://web.example/phone/vemo_service/policephone?aid=130&page=2"},
        {Endpoints::getPic(), "http://web.example/phone/vemo/getPic?catid=191&id=39"},
        {Endpoints::getPicDiagram(0), "http://web.example/phone/vemo/getPic?catid=191&id=39&nid=0"},
        {Endpoints::busGroups(), "http://web.example/phone/vemo_service/type?type=jcbs"},
        {Endpoints::busLines(u"12"_s), "http://web.example/phone/vemo_service/jcbs?typeid=12"},
        {Endpoints::articlePage(u"65"_s, u"15752"_s), "http://web.example/phone/vemo/show?catid=65&id=15752"},
        {Endpoints::serviceAreaPage(), "http://web.example/phone/vemo/show?catid=68&id=15752&siteid=1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST_F(EndpointsTest, ValuesCannotAddKeysOrLeaveTheirPlace)
{
    // A space, "&", "=", "~", Chinese and a "%" all become percent triples; integers are decimal.
    const QString typed = QStringLiteral("a b&c=d~石%");
    // Even "~" is escaped, and 石 becomes its three UTF-8 bytes. The "%" itself becomes "%25", so
    // no typed text can pass as an escape.
    const QByteArray encoded = "a%20b%26c%3Dd%7E%E7%9F%B3%25";
    // Negative integers, down to -2147483648, are written in plain decimal, and empty values leave
    // the key with nothing after "=".
    const struct { QByteArray built; QByteArray expected; } cases[] = {
        {Endpoints::srhJsz(typed, typed), "http://web.example/phone/vemo/srhJsz?dabh=" + encoded + "&sfzh=" + encoded},
        {Endpoints::getWfdm(typed), "http://web.example/phone/vemo/getWfdm?key=" + encoded},
        {Endpoints::askList(typed), "http://web.example/phone/vemo/asklist?phone=" + encoded},
        {Endpoints::replyList(typed), "http://web.example/phone/vemo/replylist?phone=" + encoded},
        {Endpoints::weihao(typed), "http://web.example/phone/vemo_xianxing/weihao?cityid=" + encoded},
        {Endpoints::daolu(typed, typed), "http://web.example/phone/vemo_xianxing/daolu?aid=" + encoded + "&type=" + encoded},
        {Endpoints::getLinkage(typed), "http://web.example/phone/vemo/getLinkage?cityid=" + encoded},
        {Endpoints::chexing(typed), "http://web.example/phone/vemo_xianxing/chexing?cityid=" + encoded},
        {Endpoints::sslk(typed, -100), "http://web.example/phone/vemo/sslk?city=" + encoded + "&sslklid=-100"},
        {Endpoints::travelReference(typed, IdPage::olderThan(-2147483648LL)),
         "http://web.example/phone/vemo/content?catid=65&city=" + encoded + "&lid=-2147483648"},
        {Endpoints::trafficNews(IdPage::newerThan(-1)), "http://web.example/phone/vemo/content?posid=2&cid=-1"},
        {Endpoints::contentOfCategory(typed), "http://web.example/phone/vemo/content?catid=" + encoded},
        {Endpoints::policePhone(typed, typed),
         "http://web.example/phone/vemo_service/policephone?aid=" + encoded + "&page=" + encoded},
        {Endpoints::getPicDiagram(-3), "http://web.example/phone/vemo/getPic?catid=191&id=39&nid=-3"},
        {Endpoints::busLines(typed), "http://web.example/phone/vemo_service/jcbs?typeid=" + encoded},
        {Endpoints::articlePage(typed, typed), "http://web.example/phone/vemo/show?catid=" + encoded + "&id=" + encoded},
        {Endpoints::srhJsz(QString(), QString()), "http://web.example/phone/vemo/srhJsz?dabh=&sfzh="},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST_F(EndpointsTest, BaseAddressesAreReadWhenBuilt)
{
    // Set after the fixture's values, and the built addresses follow them, so the bases are not
    // fixed at first use.
    ScopedEnvironment web("TAVRIN_WEB_DOMAIN_NAME", "http://127.0.0.1:8080");
    ScopedEnvironment api("TAVRIN_APP_API_DOMAIN_NAME", "http://10.0.0.1//");
    EXPECT_EQ(Endpoints::getSlide(), QByteArray("http://127.0.0.1:8080/phone/vemo/getSlide?ids=0,0,0,0,0"));
    // The two trailing slashes are dropped before the port and path are added.
    EXPECT_EQ(Endpoints::srhJdc(), QByteArray("http://10.0.0.1:8001/phone/vemo/srhJdc?f=ios"));
}
