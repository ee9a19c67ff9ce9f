#pragma once

#include <QString>

class AdvertHeaderView;

// Told when a slide of the banner is tapped, with the address of the slide's page.
class AdvertHeaderViewDelegate
{
public:
    virtual ~AdvertHeaderViewDelegate() = default;
    virtual void actionWithFlag(AdvertHeaderView *advertHeaderView, const QString &flag)
    {
        Q_UNUSED(advertHeaderView) Q_UNUSED(flag)
    }
};
