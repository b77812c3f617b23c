#pragma once
// The designer's view of its canvas: Delete removes the selection, the arrow
// keys move the selected items a grid step, with Shift resize them.
#include <QGraphicsView>

namespace rv::report {

class DesignerWindow;

class DesignerCanvas : public QGraphicsView {
public:
    DesignerCanvas(QGraphicsScene *s, DesignerWindow *d) : QGraphicsView(s), m_d(d) {}

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    DesignerWindow *m_d;
};

} // namespace rv::report
