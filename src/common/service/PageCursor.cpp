/*
 * Steps a decimal page text between 1 and the stored page total, reading both through
 * StatusEnvelope so that texts and numbers count alike.
 */
#include "common/service/PageCursor.h"

#include "common/service/StatusEnvelope.h"

qint64 PageCursor::pageNumber() const
{
    // An unreadable page counts as 1.
    return StatusEnvelope::integerValue(m_page).value_or(1);
}

void PageCursor::previous()
{
    const qint64 number = pageNumber();
    m_page = QString::number(number > 1 ? number - 1 : 1);
}

void PageCursor::next()
{
    const std::optional<qint64> total = StatusEnvelope::integerValue(m_pageTotal);
    if (!total || *total < 1)
        return;
    const qint64 number = pageNumber();
    // A page above the total is pulled back to it: page "5" with a total of 3 becomes "3".
    m_page = QString::number(number < *total ? number + 1 : *total);
}

bool PageCursor::hasPrevious() const
{
    return pageNumber() > 1;
}

bool PageCursor::hasNext() const
{
    return pageNumber() < StatusEnvelope::integerValue(m_pageTotal).value_or(0);
}
