#pragma once

#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

#include <QStringList>
#include <cstring>

// The object names of the views a cell class has built in its content view, in order; the cell's
// own labels and image, made the first time they are asked for, are not among them.
inline QStringList contentViewNames(const TableViewCell *cell)
{
    static const QStringList madeOnDemand{QStringLiteral("cellTextLabel"), QStringLiteral("cellDetailTextLabel"),
                                          QStringLiteral("cellImageView")};
    QStringList names;
    for (const QWidget *view : cell->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!madeOnDemand.contains(view->objectName()))
            names.append(view->objectName());
    }
    return names;
}

// Whether the table itself makes the cells of a shown row's kind, whole: its identifier is
// registered, and a fresh cell is of the shown cell's class with the same views already built. A
// list that makes its cells, or their views, by hand fails this.
inline bool madeByRegisteredClass(TableView *table, const TableViewCell *shown)
{
    if (!table || !shown)
        return false;
    const TableViewCell *fresh = table->dequeueReusableCellWithIdentifier(shown->reuseIdentifier());
    return fresh && std::strcmp(fresh->metaObject()->className(), shown->metaObject()->className()) == 0
        && contentViewNames(fresh) == contentViewNames(shown);
}
