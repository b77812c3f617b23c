#pragma once
// The panel's analog clock: the hands' angles and end points, and the clock
// area `ctp` that draws the face and the three hands.
#include <QLineF>
#include <QPixmap>
#include <QTime>
#include <QWidget>

namespace rv::shell {

struct ClockAngles {
    // Degrees counter-clockwise from the 3 o'clock direction (12 o'clock is 90),
    // brought into 0 to 360.
    double hour = 0, minute = 0, second = 0;
};

class ClockGeometry {
public:
    static constexpr double Pi = 3.1415926;
    static constexpr double HourLength = 25, MinuteLength = 35, SecondLength = 45;
    static constexpr int HourWidth = 4, MinuteWidth = 2, SecondWidth = 1;

    // Hour hand 450 - 30h - m/2, minute hand 450 - 6m, second hand 450 - 6s.
    static ClockAngles angles(const QTime &t);
    // From the centre of the area to the hand's end, screen y growing downwards.
    static QLineF hand(const QSizeF &area, double degrees, double length);
};

class ClockArea : public QWidget {
    Q_OBJECT
public:
    explicit ClockArea(QWidget *parent = nullptr);
    void setFace(const QPixmap &face);
    void setTime(const QTime &t);
    QTime time() const { return m_time; }

    QLineF lnh, lnm, lns;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHands();
    QPixmap m_face;
    QTime m_time;
};

} // namespace rv::shell
