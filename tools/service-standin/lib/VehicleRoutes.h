#pragma once

#include "StandinService.h"

#include <QString>
#include <optional>

// The personal lookups of the sample service: the signed vehicle query, answered from
// vehicles.json by plate, vehicle type and code, and the driving-licence query, answered from
// licences.json by file number and identity card number.
class VehicleRoutes
{
public:
    explicit VehicleRoutes(const QString &dataDir);

    // The reply to a request for one of the two lookups; nothing for any other request.
    std::optional<StandinReply> answer(const StandinRequest &request) const;

    // The signature the service expects for a query text, with the signature settings of the
    // environment (TAVRIN_SIGN_*; the application's compiled-in values when unset).
    static QString expectedSign(const QString &queryText);

    StandinReply vehicleQuery(const StandinRequest &request) const;
    StandinReply licenceQuery(const StandinRequest &request) const;

private:
    QString m_dataDir;
};
