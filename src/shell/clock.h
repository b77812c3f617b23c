#pragma once
// The panel's analog clock: the hands' angles and end points.
#include <QLineF>
#include <QSizeF>
#include <QTime>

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

} // namespace rv::shell
