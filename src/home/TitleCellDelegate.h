#pragma once

#include <QtGlobal>

class TitleCell;

// Told when a tile of a menu row is tapped.
class TitleCellDelegate
{
public:
    virtual ~TitleCellDelegate() = default;
    virtual void actionWithFlag(TitleCell *titleCell, qint64 flag) { Q_UNUSED(titleCell) Q_UNUSED(flag) }
};
