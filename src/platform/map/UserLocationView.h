#pragma once

#include <QWidget>
#include <optional>

// The marker of the device's position: a blue dot, with a cone towards the heading when the map
// follows the heading and one is known. Its centre stands on the position.
class UserLocationView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Size = 44;

    explicit UserLocationView(QWidget *parent = nullptr);

    std::optional<double> shownHeading() const { return m_heading; }
    void setShownHeading(std::optional<double> heading);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> m_heading;
};
