#pragma once

#include "platform/views/Button.h"

// One tile: its image in the top half, its caption in the bottom half.
class TitleButton : public Button
{
    Q_OBJECT
public:
    explicit TitleButton(const QRect &frame, QWidget *parent = nullptr);

    qint64 flag() const { return m_flag; }
    void setFlag(qint64 flag) { m_flag = flag; }

    QRect imageRectForContentRect(const QRect &contentRect) const override;
    QRect titleRectForContentRect(const QRect &contentRect) const override;

private:
    qint64 m_flag = 0;
};
