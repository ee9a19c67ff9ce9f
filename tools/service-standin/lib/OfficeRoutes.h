#pragma once

#include "StandinService.h"

#include <QString>
#include <optional>

// The online vehicle office's endpoints over the sample data: violation codes found by a search
// text, and each city's police offices a page at a time. Nothing for any other path.
namespace OfficeRoutes {

constexpr int DirectoryPageSize = 5;

std::optional<StandinReply> answer(const StandinRequest &request, const QString &dataDir);

} // namespace OfficeRoutes
