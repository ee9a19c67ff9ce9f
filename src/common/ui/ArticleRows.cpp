/*
 * Keeps one text and one address per row in two lists, and uses them to fill news cells and to
 * push an article's web page. clear() and appendWithoutPage() change both lists together.
 */
#include "common/ui/ArticleRows.h"

#include "common/ui/CxckCustomCell.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/WebPageViewController.h"

void ArticleRows::clear()
{
    m_texts.clear();
    m_addresses.clear();
}

void ArticleRows::append(const ArticlePage &page)
{
    m_texts.append(page.texts);
    // A missing address is stored as an empty text, which open() treats as having nothing to open.
    for (const std::optional<QString> &address : page.addresses)
        m_addresses.append(address.value_or(QString()));
}

void ArticleRows::appendWithoutPage(const QString &text)
{
    m_texts.append(text);
    m_addresses.append(QString());
}

void ArticleRows::fill(CxckCustomCell *cell, int row) const
{
    if (!cell || !contains(row))
        return;
    // value() yields an empty text for an absent line, so a one-line text leaves the date and
    // description empty.
    const QStringList lines = m_texts.at(row).split(QLatin1Char('\n'));
    cell->setName(lines.value(0));
    cell->setDate(lines.value(1));
    cell->setDec(lines.value(2));
}

void ArticleRows::open(Screen *from, int row) const
{
    if (!contains(row) || m_addresses.at(row).isEmpty())
        return;
    auto page = std::make_shared<WebPageViewController>();
    page->setTitle(m_texts.at(row).section(QLatin1Char('\n'), 0, 0));
    page->setUrl(m_addresses.at(row));
    pushWithEmptyBackTitle(from, page);
}
