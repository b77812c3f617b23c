/*
 * Turns keys on the canvas into edits of the DesignerWindow, which makes each an undoable step.
 * Other keys go on to QGraphicsView.
 */
#include "report/designercanvas.h"
#include "report/designerwindow.h"

#include <QKeyEvent>

namespace rv::report {

void DesignerCanvas::keyPressEvent(QKeyEvent *e)
{
    const DesignerSelection sel = m_d->selection();
    if (e->key() == Qt::Key_Delete) {
        m_d->deleteSelection();
        return;
    }
    QPointF step;
    switch (e->key()) {
    case Qt::Key_Left: step = QPointF(-1, 0); break;
    case Qt::Key_Right: step = QPointF(1, 0); break;
    case Qt::Key_Up: step = QPointF(0, -1); break;
    case Qt::Key_Down: step = QPointF(0, 1); break;
    default: return QGraphicsView::keyPressEvent(e);
    }
    // With no item selected the arrows are swallowed here and do not scroll the view.
    if (sel.items.isEmpty())
        return;
    // The unit step becomes one grid step; sizes and positions are held at 0 or more below, and
    // changeItem then keeps the item on the page.
    step *= DesignerWindow::kGrid;
    const bool resize = e->modifiers() & Qt::ShiftModifier;
    m_d->changeItem(resize ? QStringLiteral("调整大小") : QStringLiteral("移动"), [&](LayoutItem &it) {
        if (resize)
            it.rect.setSize(QSizeF(qMax<qreal>(0, it.rect.width() + step.x()), qMax<qreal>(0, it.rect.height() + step.y())));
        else
            it.rect.moveTopLeft(QPointF(qMax<qreal>(0, it.rect.x() + step.x()), qMax<qreal>(0, it.rect.y() + step.y())));
    });
}

} // namespace rv::report
