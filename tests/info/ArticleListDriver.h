#pragma once

#include "common/ui/CxckCustomCell.h"
#include "common/ui/WebPageViewController.h"
#include "support/PagingListDriver.h"

#include <QStringList>
#include <optional>
#include <utility>

// The news-like lists, whose rows show a title, a date and a summary and open an article page.
class ArticleListDriver : public PagingListDriver
{
public:
    using PagingListDriver::PagingListDriver;

    // The title, date and summary a row shows, brought into view first; empty when not shown.
    QStringList rowTexts(int row)
    {
        auto *cell = showRow<CxckCustomCell>(IndexPath{0, row});
        return cell ? QStringList{cell->name(), cell->date(), cell->dec()} : QStringList{};
    }

    // Taps a row; the page it opened (title and address), or nothing.
    std::optional<std::pair<QString, QString>> openRow(int row)
    {
        auto page = PagingListDriver::openRow<WebPageViewController>(IndexPath{0, row});
        if (!page)
            return std::nullopt;
        return std::make_pair(page->title(), page->url());
    }
};
