#pragma once

#include <QString>

// The vehicle form's five entries, exactly as the form holds them; the query trims them.
struct JdccxDetail
{
    QString hphm_1; // province plate prefix
    QString hphm_2; // city letter of the plate
    QString hphm_3; // the rest of the plate number
    QString hphm_4; // vehicle type, as the picker shows it
    QString hphm_5; // last four characters of the vehicle code
};
