#include "fenkclass/arrange.h"

#include <QtMath>

namespace rv {

QList<QRect> Arrangement::cascade(const QRect &area, const QList<QSize> &sizes, int step)
{
    QList<QRect> out;
    for (int i = 0; i < sizes.size(); ++i) {
        const QPoint at(area.left() + i * step, area.top() + i * step);
        const QSize room(qMax(1, area.right() + 1 - at.x()), qMax(1, area.bottom() + 1 - at.y()));
        out << QRect(at, sizes[i].boundedTo(room));
    }
    return out;
}

QList<QRect> Arrangement::tile(const QRect &area, int count)
{
    QList<QRect> out;
    if (count <= 0)
        return out;
    const int columns = qCeil(qSqrt(qreal(count)));
    const int rows = (count + columns - 1) / columns;
    // Cell edges by integer division, so that the cells meet and fill the area.
    const auto edge = [](int start, int length, int parts, int k) { return start + length * k / parts; };
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int column = i % columns;
        const int left = edge(area.left(), area.width(), inRow, column);
        const int right = edge(area.left(), area.width(), inRow, column + 1);
        const int top = edge(area.top(), area.height(), rows, row);
        const int bottom = edge(area.top(), area.height(), rows, row + 1);
        out << QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return out;
}

} // namespace rv
