/*
 * Converts between the designer's millimetres and its grid or pixels.
 */
#include "report/designerunits.h"
#include "report/designerwindow.h"

#include <QPainter>

#include <cmath>

namespace rv::report {

qreal snapToGrid(qreal mm)
{
    return std::round(mm / DesignerWindow::kGrid) * DesignerWindow::kGrid;
}

void drawMmText(QPainter *p, const QRectF &rect, const QFont &font, int flags, const QString &text)
{
    // Millimetres per pixel: at 96 dpi about 0.2646, so a box 30 mm wide becomes some 113.4
    // pixels, and the point size comes out true.
    const qreal f = 25.4 / p->device()->logicalDpiY();
    p->save();
    p->scale(f, f);
    p->setFont(font);
    const QRectF r(rect.x() / f, rect.y() / f, rect.width() / f, rect.height() / f);
    p->drawText(r, flags, text);
    p->restore();
}

} // namespace rv::report
