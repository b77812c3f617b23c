#pragma once
// An undo step of the designer: the layout and the selection before and after
// the edit, each applied whole.
#include "report/designerwindow.h"
#include "report/reportlayout.h"

#include <QUndoCommand>

namespace rv::report {

class SnapshotCommand : public QUndoCommand {
public:
    // Every edit is a step of its own: nothing merges.
    SnapshotCommand(DesignerWindow *d, const QString &text, const Layout &before, const Layout &after,
                    const DesignerSelection &selBefore, const DesignerSelection &selAfter);
    void undo() override;
    void redo() override;

private:
    DesignerWindow *m_d;
    Layout m_before, m_after;
    DesignerSelection m_selBefore, m_selAfter;
};

} // namespace rv::report
