#pragma once
// The units of the layout designer's canvas: millimetres, on a grid.
#include <QtGlobal>

class QFont;
class QPainter;
class QRectF;
class QString;

namespace rv::report {

// The nearest point of the designer's grid (DesignerWindow::kGrid).
qreal snapToGrid(qreal mm);

// Text at a point size in a painter whose units are millimetres.
void drawMmText(QPainter *p, const QRectF &rect, const QFont &font, int flags, const QString &text);

} // namespace rv::report
