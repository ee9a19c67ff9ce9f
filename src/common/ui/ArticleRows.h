#pragma once

#include "common/service/ArticlePage.h"

#include <QString>
#include <QStringList>

class CxckCustomCell;
class Screen;

// The rows of an article list: each row's text (title, time and description, one per line) and
// the address of its article page. Fills the list's cells and opens a row's page.
class ArticleRows
{
public:
    qsizetype size() const { return m_texts.size(); }
    bool isEmpty() const { return m_texts.isEmpty(); }
    bool contains(int row) const { return row >= 0 && row < m_texts.size(); }

    void clear();
    void append(const ArticlePage &page);
    // A row that opens nothing (the no-data row).
    void appendWithoutPage(const QString &text);

    // Writes a row's title, time and description into its cell.
    void fill(CxckCustomCell *cell, int row) const;
    // Pushes the row's article page, titled with the row's title; a row without one opens nothing.
    void open(Screen *from, int row) const;

private:
    QStringList m_texts;
    // One place per row; empty for a row that opens nothing. Plain texts rather than optional
    // ones: an optimiser reports a list of empty optionals as read uninitialised.
    QStringList m_addresses;
};
