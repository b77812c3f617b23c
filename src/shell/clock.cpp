#include "shell/clock.h"

#include <cmath>

namespace rv::shell {

namespace {
double normalised(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}
} // namespace

ClockAngles ClockGeometry::angles(const QTime &t)
{
    ClockAngles a;
    a.second = normalised(450 - 6.0 * t.second());
    a.minute = normalised(450 - 6.0 * t.minute());
    a.hour = normalised(450 - 30.0 * t.hour() - 0.5 * t.minute());
    return a;
}

QLineF ClockGeometry::hand(const QSizeF &area, double degrees, double length)
{
    const double x = area.width() / 2, y = area.height() / 2;
    const double rad = degrees * Pi / 180;
    return QLineF(x, y, x + length * std::cos(rad), y - length * std::sin(rad));
}

} // namespace rv::shell
