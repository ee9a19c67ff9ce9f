#pragma once

#include "info/office/GuideListViewController.h"

// The service guide: its categories, loaded once; a category row opens its articles.
class BsznViewController : public GuideListViewController
{
    Q_OBJECT
public:
    void initBszn() override;

protected:
    void openRow(const QString &text, const QString &catid) override;

private:
    static Rows readCategories(const QByteArray &body);
};
