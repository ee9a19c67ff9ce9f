#pragma once

#include <QByteArray>

// Replies of the service's list shapes with as many entries as asked for (of the order of
// 100,000, still under the client's bound on a body), entry i numbered i from 1 so that the
// last one can be looked for.
namespace HugeListBodies {

// How many entries a huge reply has.
constexpr int kEntries = 100000;
// How long reading and showing a huge reply may take: long on a loaded machine with the
// sanitizers, but only a fault lasts this long.
constexpr int kShownDeadlineMs = 400000;

// Joins count entries made by entry(i), i from 1, into the reply's list under key.
template <typename Entry>
QByteArray list(const QByteArray &head, const char *key, int count, Entry entry)
{
    QByteArray body = head;
    body += '"';
    body += key;
    body += "\":[";
    body.reserve(count * 64);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            body += ',';
        body += entry(QByteArray::number(i));
    }
    return body + "]}";
}

inline QByteArray vehicleTypes(int count)
{
    return list(R"({"status":1,)", "c", count, [](const QByteArray &i) -> QByteArray {
        return R"({"c":"7:00至20:00禁止通行)" + i + R"(","t":"货车)" + i + R"("})";
    });
}

inline QByteArray guideCategories(int count)
{
    return list(R"({"status":1,)", "xx", count,
                [](const QByteArray &i) -> QByteArray { return R"({"catname":"类别)" + i + R"(","catid":)" + i + "}"; });
}

inline QByteArray guideArticles(int count)
{
    return list(R"({"status":1,)", "news", count, [](const QByteArray &i) -> QByteArray {
        return R"({"id":)" + i + R"(,"title":"文章)" + i + R"(","inputtime":"2014-05-01","desc":"所需材料"})";
    });
}

inline QByteArray answers(int count)
{
    return list(R"({"status":1,)", "c", count, [](const QByteArray &i) -> QByteArray {
        return R"({"guestid":")" + i + R"(","reply":"回复)" + i + R"(","replytime":"2014-05-01 08:00"})";
    });
}

inline QByteArray questions(int count)
{
    return list(R"({"status":1,)", "c", count, [](const QByteArray &i) -> QByteArray {
        return R"({"guestid":")" + i + R"(","ask":"问题)" + i + R"(","asktime":"2014-05-01 08:00"})";
    });
}

inline QByteArray pictureTitles(int count)
{
    return list(R"({"status":1,)", "xx", count, [](const QByteArray &i) -> QByteArray { return R"({"title":"追尾事故)" + i + R"("})"; });
}

inline QByteArray policeOffices(int count)
{
    return list(R"({"status":1,"pagetotal":1,)", "xx", count, [](const QByteArray &i) -> QByteArray {
        return R"({"name":"交警大队)" + i + R"(","zbdh":"0311-1234567","address":"建设路)" + i + R"(号"})";
    });
}

inline QByteArray violations(int count)
{
    return list(R"({"status":1,"HPHM":"冀A12345","HPZL":"小型汽车","CSYS":"白","ZT":"正常","YXQZ":"2016-05-31",)",
                "WFXX", count,
                [](const QByteArray &i) -> QByteArray { return R"({"xuhao":")" + i + R"(","WFXW":"闯红灯","KFFS":"6"})"; });
}

inline QByteArray violationCodes(int count)
{
    return list(R"({"status":1,)", "xx", count, [](const QByteArray &i) -> QByteArray {
        return R"({"code":")" + QByteArray::number(10000 + i.toInt()) + R"(","wfxw":"闯红灯","kffs":"6"})";
    });
}

inline QByteArray busLines(int count)
{
    return list(R"({"status":1,)", "xx", count,
                [](const QByteArray &i) -> QByteArray { return R"({"line":"大巴)" + i + R"(线","c":"6:00-20:00"})"; });
}

inline QByteArray busGroups(int count)
{
    return list(R"({"status":1,)", "xx", count,
                [](const QByteArray &i) -> QByteArray { return R"({"name":"线路)" + i + R"(","typeid":")" + i + R"("})"; });
}

// Reports with the ids count, count - 1, ... 1, a minute apart.
inline QByteArray roadReports(int count)
{
    QByteArray body = R"({"status":1,"c":[)";
    for (int id = count; id >= 1; --id) {
        if (id < count)
            body += ',';
        const QByteArray minute = QByteArray::number(id % 60).rightJustified(2, '0');
        body += R"({"sslkid":)" + QByteArray::number(id) + R"(,"type":)" + QByteArray::number(id % 3)
                + R"(,"content":"路况)" + QByteArray::number(id) + R"(","date":"2014-11-05 08:)" + minute + R"(:00"})";
    }
    return body + "]}";
}

} // namespace HugeListBodies
