/*
 * Draws one band of the layout designer and lets its lower edge be dragged. While dragging, only
 * the graphic's own rectangle changes; on release the height goes to
 * DesignerWindow::setBandHeight, which makes it an undoable edit and lays out the bands again.
 */
#include "report/designerbandgraphic.h"
#include "report/designerunits.h"
#include "report/designerwindow.h"
#include "report/reportlayout.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace rv::report {

BandGraphic::BandGraphic(DesignerWindow *d, int index) : m_d(d), m_index(index)
{
    setFlag(ItemIsSelectable);
    setPen(Qt::NoPen);
    setAcceptHoverEvents(true);
}

QRectF BandGraphic::boundingRect() const
{
    // The caption lies above rect(), and the extra 1 mm below takes in the 0.8 mm in which
    // onEdge() grips the edge.
    return rect().adjusted(0, -DesignerWindow::kCaption, 0, 1.0);
}

QPainterPath BandGraphic::shape() const
{
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

void BandGraphic::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = rect();
    const QRectF cap(r.left(), r.top() - DesignerWindow::kCaption, r.width(), DesignerWindow::kCaption);
    p->fillRect(cap, isSelected() ? QColor(0x9c, 0xc3, 0xe6) : QColor(0xdd, 0xe4, 0xee));
    p->setPen(QColor(0x33, 0x33, 0x33));
    QFont f(QString::fromLatin1(kPrintFamily));
    f.setPointSizeF(8);
    drawMmText(p, cap.adjusted(1, 0, 0, 0), f, Qt::AlignLeft | Qt::AlignVCenter, caption);
    p->fillRect(r, Qt::white);
    QPen grid(QColor(0xe8, 0xe8, 0xe8));
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    grid.setWidthF(0);
    p->setPen(grid);
    for (qreal x = 10; x < r.width(); x += 10)
        p->drawLine(QPointF(r.left() + x, r.top()), QPointF(r.left() + x, r.bottom()));
    if (columnWidth > 0) {
        QPen col(QColor(0x40, 0x80, 0xc0), 0, Qt::DashLine);
        p->setPen(col);
        // The 0.1 keeps a line off the right edge: at width 190 and column width 95 one is drawn
        // at 95, and 190 fails the test against 189.9.
        for (qreal x = columnWidth; x < r.width() - 0.1; x += columnWidth)
            p->drawLine(QPointF(r.left() + x, r.top()), QPointF(r.left() + x, r.bottom()));
    }
    QPen edge(QColor(0x90, 0x90, 0x90));
    edge.setWidthF(0);
    p->setPen(edge);
    p->drawRect(r);
}

void BandGraphic::hoverMoveEvent(QGraphicsSceneHoverEvent *e)
{
    setCursor(onEdge(e->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void BandGraphic::mousePressEvent(QGraphicsSceneMouseEvent *e)
{
    // A press on the edge is kept from the base class, so it starts a resize and does not alter
    // the selection.
    if (e->button() == Qt::LeftButton && onEdge(e->pos())) {
        m_resizing = true;
        m_startHeight = rect().height();
        e->accept();
        return;
    }
    QGraphicsRectItem::mousePressEvent(e);
}

void BandGraphic::mouseMoveEvent(QGraphicsSceneMouseEvent *e)
{
    if (!m_resizing)
        return QGraphicsRectItem::mouseMoveEvent(e);
    // The height follows the distance from the press, so the edge does not jump to the pointer; it
    // snaps to the grid and stops at 0.
    const qreal h = qMax<qreal>(0, snapToGrid(m_startHeight + e->pos().y() - e->buttonDownPos(Qt::LeftButton).y()));
    QRectF r = rect();
    r.setHeight(h);
    prepareGeometryChange();
    setRect(r);
}

void BandGraphic::mouseReleaseEvent(QGraphicsSceneMouseEvent *e)
{
    if (m_resizing) {
        m_resizing = false;
        m_d->setBandHeight(m_index, rect().height());
        return;
    }
    QGraphicsRectItem::mouseReleaseEvent(e);
}

bool BandGraphic::onEdge(QPointF p) const
{
    return std::abs(p.y() - rect().bottom()) < 0.8;
}

} // namespace rv::report
