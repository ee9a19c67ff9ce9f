#pragma once

#include <QString>

// One headline slide of the slide list's "xx": caption, image address and the article it opens.
// Values the reply lacks are empty, so that every slide keeps its place in the list.
struct SlideItem
{
    QString title;
    // The absolute address of the slide's image, used unchanged.
    QString thumb;
    // The article's category and id in their text form (numbers in decimal).
    QString catid;
    QString id;
};
