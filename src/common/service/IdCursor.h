#pragma once

#include <QJsonValue>

// Paging by entry id: the first id of the latest received page and the last id of the latest
// page whose entries were added. Both are 0 when a screen opens.
struct IdCursor
{
    int newestId = 0;
    int oldestId = 0;

    // The integer value of an "id" as a signed 32-bit number (a text by its leading digits); 0
    // when it has none.
    static int idValue(const QJsonValue &id);
};
