/*
 * Holds the fixed city table, built on first use, and a separate highways entry placed after the
 * last city. Each city's full name and its two titles are its short name with a fixed suffix.
 * Lookups go by position, which equals the list index.
 */
#include "common/service/CityTable.h"

namespace {

// The positions passed below equal the list indices, which at() relies on.
CityEntry city(int position, const char *code, const char *shortName, const char *operation)
{
    const QString name = QString::fromUtf8(shortName);
    return CityEntry{position,
                     QString::fromUtf8(code),
                     name,
                     name + QStringLiteral("市"),
                     name + QStringLiteral("实时路况"),
                     name + QStringLiteral("出行参考"),
                     QString::fromUtf8(operation)};
}

}

const QList<CityEntry> &CityTable::cities()
{
    static const QList<CityEntry> table{
        city(0, "130", "石家庄", "sjzSelect"),
        city(1, "131", "唐山", "tsSelect"),
        city(2, "132", "秦皇岛", "qhdSelect"),
        city(3, "133", "邯郸", "hdSelect"),
        city(4, "134", "邢台", "xtSelect"),
        city(5, "135", "保定", "bdSelect"),
        city(6, "136", "张家口", "zjkSelect"),
        city(7, "137", "承德", "cdSelect"),
        city(8, "138", "沧州", "czSelect"),
        city(9, "139", "廊坊", "lfSelect"),
        city(10, "140", "衡水", "hsSelect"),
    };
    return table;
}

int CityTable::count()
{
    return int(cities().size());
}

const CityEntry &CityTable::at(int position)
{
    // position must be from 0 to count() - 1.
    return cities().at(position);
}

const CityEntry &CityTable::defaultCity()
{
    // The first entry, position 0.
    return cities().first();
}

const CityEntry &CityTable::highways()
{
    // Its position is the city count, 11, one past the last city. It has no travel reference title
    // and is not in cities(), so count(), shortNames() and codes() leave it out.
    static const CityEntry entry{int(cities().size()),
                                 QStringLiteral("3364"),
                                 QStringLiteral("高速"),
                                 QStringLiteral("高速公路"),
                                 QStringLiteral("高速实时路况"),
                                 QString(),
                                 QStringLiteral("gsSelect")};
    return entry;
}

QStringList CityTable::shortNames()
{
    QStringList names;
    // In table order, so index i matches at(i).
    for (const CityEntry &entry : cities())
        names << entry.shortName;
    return names;
}

QStringList CityTable::codes()
{
    QStringList codes;
    for (const CityEntry &entry : cities())
        codes << entry.code;
    return codes;
}
