#pragma once

#include <QJsonValue>
#include <QString>

// Paging by page number: "page" (decimal text, "1" at first) and the "pagetotal" of the latest
// reply, stored whatever its status.
class PageCursor
{
public:
    QString page() const { return m_page; }
    QJsonValue pageTotal() const { return m_pageTotal; }
    void setPageTotal(const QJsonValue &pageTotal) { m_pageTotal = pageTotal; }

    // One page back, never below 1.
    void previous();
    // One page on while below "pagetotal", else "pagetotal" itself; unchanged while the latest
    // reply carried no usable "pagetotal".
    void next();

    // Whether a step would move: the page is 2 or more; the page is below "pagetotal" read as an
    // integer (0 when missing).
    bool hasPrevious() const;
    bool hasNext() const;

private:
    qint64 pageNumber() const;

    QString m_page = QStringLiteral("1");
    QJsonValue m_pageTotal = QJsonValue(QJsonValue::Undefined);
};
