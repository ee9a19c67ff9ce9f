#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The reply of the signed vehicle query: registration data and violation records. Values that
// cannot be shown as text (missing, null, lists, objects) are absent.
struct VehicleQueryReply
{
    // By the integer value of "status" (missing or not JSON: 0): 0 and 2 no record, 1 data,
    // 3 a message of the service, anything else nothing.
    enum class Outcome { NoRecord, Data, Message, Nothing };

    struct Record
    {
        std::optional<QString> xuhao, WFXW, FXJG, WFDZ, CLBJ, WFSJ, KFFS, FINE, XZCF, CFCS;
    };

    Outcome outcome = Outcome::NoRecord;
    // Read with status 3 only.
    std::optional<QString> msg;
    // "HPHM", "HPZL", "CSYS", "ZT", "YXQZ".
    std::array<std::optional<QString>, 5> basic;
    // "WFXX" was the empty text: the vehicle has no violations.
    bool wfxxEmptyText = false;
    // From a "WFXX" list of objects, in reply order. A single object stands for a list of one;
    // elements that are not objects and a non-empty text give no record.
    QList<Record> records;
    // What could not be read, in plain words; empty for a well-formed reply.
    QStringList problems;

    static VehicleQueryReply read(const QByteArray &body);
};
