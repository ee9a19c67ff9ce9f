#pragma once

#include <QString>

// The licence form's two entries, exactly as typed.
struct JszcxDetail
{
    QString fileNum; // licence file number, sent as "dabh"
    QString idNum;   // identity card number, sent as "sfzh"
};
