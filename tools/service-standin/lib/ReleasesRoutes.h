#pragma once

#include "StandinService.h"

#include <QString>
#include <optional>

// The city restrictions' endpoints: the sample file that answers a request, under
// data/restrictions/ (see the README); a request without its file has no data.
namespace ReleasesRoutes {

std::optional<QString> dataFile(const StandinRequest &request);

}
