#pragma once
// A band on the designer's canvas: its caption above it, the grid, the
// column lines of a band printed in columns; dragging its lower edge sets the
// band's height.
#include <QGraphicsRectItem>

namespace rv::report {

class DesignerWindow;

class BandGraphic : public QGraphicsRectItem {
public:
    BandGraphic(DesignerWindow *d, int index);
    int index() const { return m_index; }
    QString caption;
    qreal columnWidth = 0;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *e) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override;

private:
    bool onEdge(QPointF p) const;
    DesignerWindow *m_d;
    int m_index;
    bool m_resizing = false;
    qreal m_startHeight = 0;
};

} // namespace rv::report
