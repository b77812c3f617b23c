#pragma once
// Where the main window's window commands put its child windows inside the
// working area.
#include <QList>
#include <QRect>
#include <QSize>

namespace rv {

class Arrangement {
public:
    // "层叠": each window one step lower and to the right of the one before,
    // keeping its size where that fits and cut to the area where it does not.
    static QList<QRect> cascade(const QRect &area, const QList<QSize> &sizes, int step);
    // "全部重排": a grid of cells that covers the area without overlap, as many
    // columns as the square root of the count rounded up; the windows of a
    // shorter last row share its width.
    static QList<QRect> tile(const QRect &area, int count);
};

} // namespace rv
