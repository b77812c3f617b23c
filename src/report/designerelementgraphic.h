#pragma once
// An item of a band on the designer's canvas, drawn as it prints (a field as
// its expression); moved by dragging it, resized by its grip when selected.
#include "report/designerwindow.h"
#include "report/reportlayout.h"

#include <QFont>
#include <QGraphicsItem>

namespace rv::report {

class ElementGraphic : public QGraphicsItem {
public:
    ElementGraphic(DesignerWindow *d, int band, int index, QGraphicsItem *parent);
    int band() const { return m_band; }
    int index() const { return m_index; }

    void setItem(const LayoutItem &it, const FontSpec &layoutFont);
    QRectF itemRect() const { return QRectF(pos(), m_size); }

    QRectF boundingRect() const override;
    // What takes the mouse: the item's own rectangle (a line: a band around
    // it) and, when selected, its grip.
    QPainterPath shape() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *e) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override;

public:
    bool m_syncing = false;

private:
    static constexpr qreal kGridMin = DesignerWindow::kGrid;
    QRectF handleRect() const;
    DesignerWindow *m_d;
    int m_band, m_index;
    LayoutItem m_item;
    QFont m_font;
    QSizeF m_size, m_startSize;
    QPointF m_startPos;
    bool m_resizing = false;
};

} // namespace rv::report
