#pragma once

#include "info/office/GuideListViewController.h"

// The articles of one service-guide category, loaded once; a row opens its article page, addressed
// with this screen's category.
class BsznDetailViewController : public GuideListViewController
{
    Q_OBJECT
public:
    QString catid() const { return m_catid; }
    // Before the view loads.
    void setCatid(const QString &catid) { m_catid = catid; }

    void initBszn() override;

protected:
    void openRow(const QString &text, const QString &pageAddress) override;

private:
    static Rows readArticles(const QByteArray &body, const QString &catid);

    QString m_catid;
};
