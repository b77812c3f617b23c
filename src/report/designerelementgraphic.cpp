/*
 * Shows one layout item as a child of its band's graphic and takes the mouse for moving and
 * resizing it. setItem() copies the item in from the layout; dragging changes only the position or
 * m_size here, and the release calls canvasGeometryCommitted(), which compares every graphic with
 * the layout and records the difference. m_syncing tells a position set by the program from one
 * dragged by the operator.
 */
#include "report/designerelementgraphic.h"
#include "report/designerunits.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

namespace rv::report {

namespace {

constexpr qreal kHandle = 1.6; // mm, the resize grip

} // namespace

ElementGraphic::ElementGraphic(DesignerWindow *d, int band, int index, QGraphicsItem *parent)
    : QGraphicsItem(parent), m_d(d), m_band(band), m_index(index)
{
    // ItemSendsGeometryChanges is needed for itemChange() to be asked about positions; without it
    // a drag would neither snap nor stop at the page.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

void ElementGraphic::setItem(const LayoutItem &it, const FontSpec &layoutFont)
{
    // Must come before m_size changes, as the scene still has to clear the old bounds.
    prepareGeometryChange();
    m_item = it;
    m_font = (it.ownFont ? it.font : layoutFont).toFont();
    m_size = it.rect.size();
    // This passes through itemChange(), so callers raise m_syncing first to keep the layout's
    // exact position.
    setPos(it.rect.topLeft());
    update();
}

QRectF ElementGraphic::boundingRect() const
{
    // A line may have a negative width or height, hence normalized(). The margin of 1 covers the
    // grip, which reaches 0.8 past the corner.
    QRectF r = QRectF(QPointF(0, 0), m_size).normalized();
    return r.adjusted(-1, -1, 1, 1);
}

QPainterPath ElementGraphic::shape() const
{
    QPainterPath path;
    if (m_item.type == ItemType::Line) {
        QPainterPath line;
        line.moveTo(0, 0);
        line.lineTo(m_size.width(), m_size.height());
        QPainterPathStroker stroker;
        // A bare line has no area to hit, so it is widened to a band of 1.2 mm.
        stroker.setWidth(1.2);
        path = stroker.createStroke(line).simplified();
    }
    QRectF r = m_item.type == ItemType::Line ? QRectF() : QRectF(QPointF(0, 0), m_size).normalized();
    // For a line r is null at this point, and uniting would draw in the origin; the grip then
    // stands alone beside the stroke.
    if (isSelected())
        r = r.isNull() ? handleRect() : r.united(handleRect());
    if (!r.isNull())
        path.addRect(r);
    return path;
}

void ElementGraphic::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r(QPointF(0, 0), m_size);
    QPen pen(m_item.color);
    // At least 0.1 mm, since a pen of width 0 would be drawn cosmetic, the same at any zoom.
    pen.setWidthF(qMax<qreal>(0.1, m_item.pen));
    switch (m_item.type) {
    case ItemType::Line:
        p->setPen(pen);
        p->drawLine(QPointF(0, 0), QPointF(m_size.width(), m_size.height()));
        break;
    case ItemType::Box:
        p->setPen(pen);
        p->setBrush(m_item.fill.isValid() ? QBrush(m_item.fill) : QBrush(Qt::NoBrush));
        p->drawRect(r);
        break;
    case ItemType::Picture: {
        QPen dash(QColor(0x80, 0x80, 0x80), 0, Qt::DashLine);
        p->setPen(dash);
        p->drawRect(r);
        drawMmText(p, r, m_font, Qt::AlignCenter, m_item.file.isEmpty() ? QStringLiteral("图片") : m_item.file);
        break;
    }
    case ItemType::Text:
    case ItemType::Field: {
        if (m_item.fill.isValid())
            p->fillRect(r, m_item.fill);
        QPen frame(QColor(0xb0, 0xb0, 0xd0), 0, Qt::DotLine);
        p->setPen(frame);
        p->drawRect(r);
        p->setPen(m_item.type == ItemType::Field ? QColor(0x10, 0x40, 0x90) : m_item.color);
        int flags = int(m_item.align);
        if (m_item.wrap)
            flags |= Qt::TextWordWrap;
        const QString text = m_item.type == ItemType::Text ? m_item.text : QStringLiteral("[%1]").arg(m_item.expr);
        p->save();
        p->setClipRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
        drawMmText(p, r, m_font, flags, text);
        p->restore();
        if (!m_item.border.isEmpty()) {
            p->setPen(pen);
            for (QChar c : std::as_const(m_item.border)) {
                if (c == u'L') p->drawLine(r.topLeft(), r.bottomLeft());
                if (c == u'R') p->drawLine(r.topRight(), r.bottomRight());
                if (c == u'T') p->drawLine(r.topLeft(), r.topRight());
                if (c == u'B') p->drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
        break;
    }
    }
    if (isSelected()) {
        QPen sel(QColor(0x00, 0x78, 0xd7), 0, Qt::DashLine);
        p->setPen(sel);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.normalized());
        p->fillRect(handleRect(), QColor(0x00, 0x78, 0xd7));
    }
}

QVariant ElementGraphic::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && !m_syncing) {
        const QPointF p = value.toPointF();
        // Snapping comes first and the page limit last, so an item at the edge of the page may
        // stand off the grid.
        QRectF r = QRectF(QPointF(snapToGrid(p.x()), snapToGrid(p.y())), m_size).normalized();
        r = m_d->clampedToPage(r);
        // The clamped corner is that of the normalized rectangle, but the position is the line's
        // start. With height -10 the normalized top is at -10, so a clamped top of 15 gives
        // position 25.
        return r.topLeft() - QRectF(QPointF(0, 0), m_size).normalized().topLeft();
    }
    if (change == ItemSelectedHasChanged) { // the selected item's grip lies on top
        // Selecting adds the grip to shape(), so the scene is told before its next hit test.
        prepareGeometryChange();
        setZValue(value.toBool() ? 1 : 0);
    }
    return QGraphicsItem::itemChange(change, value);
}

void ElementGraphic::hoverMoveEvent(QGraphicsSceneHoverEvent *e)
{
    setCursor(isSelected() && handleRect().contains(e->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

void ElementGraphic::mousePressEvent(QGraphicsSceneMouseEvent *e)
{
    // The grip works only on an item already selected; the first press on any other falls through
    // to select and move it.
    if (e->button() == Qt::LeftButton && isSelected() && handleRect().contains(e->pos())) {
        m_resizing = true;
        m_startSize = m_size;
        e->accept();
        return;
    }
    m_startPos = pos();
    QGraphicsItem::mousePressEvent(e);
}

void ElementGraphic::mouseMoveEvent(QGraphicsSceneMouseEvent *e)
{
    if (!m_resizing)
        return QGraphicsItem::mouseMoveEvent(e);
    // Both points are in item coordinates, and the item stands still while resizing, so their
    // difference is the whole drag.
    const QPointF d = e->pos() - e->buttonDownPos(Qt::LeftButton);
    qreal w = snapToGrid(m_startSize.width() + d.x());
    qreal h = snapToGrid(m_startSize.height() + d.y());
    // A line may shrink to zero or turn over; other items keep at least one grid step each way.
    if (m_item.type != ItemType::Line) {
        w = qMax(kGridMin, w);
        h = qMax(kGridMin, h);
    }
    prepareGeometryChange();
    m_size = QSizeF(w, h);
    update();
}

void ElementGraphic::mouseReleaseEvent(QGraphicsSceneMouseEvent *e)
{
    if (m_resizing) {
        m_resizing = false;
        // Records the edit from inside this handler, which relies on syncScene() updating the
        // graphics in place when the counts match.
        m_d->canvasGeometryCommitted();
        return;
    }
    QGraphicsItem::mouseReleaseEvent(e);
    m_d->canvasGeometryCommitted();
}

QRectF ElementGraphic::handleRect() const
{
    const QRectF r = QRectF(QPointF(0, 0), m_size).normalized();
    // Centred on the lower right corner: a size of 30 by 5 puts it from 29.2, 4.2 to 30.8, 5.8.
    return QRectF(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle, kHandle);
}

} // namespace rv::report
