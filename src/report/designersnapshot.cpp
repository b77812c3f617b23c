/*
 * Keeps whole copies of layout and selection for both sides of an edit. QUndoStack::push() calls
 * redo() at once, and that call is what first applies the edit.
 */
#include "report/designersnapshot.h"

namespace rv::report {

SnapshotCommand::SnapshotCommand(DesignerWindow *d, const QString &text, const Layout &before, const Layout &after,
                                 const DesignerSelection &selBefore, const DesignerSelection &selAfter)
    : QUndoCommand(text), m_d(d), m_before(before), m_after(after), m_selBefore(selBefore), m_selAfter(selAfter)
{
}

void SnapshotCommand::undo()
{
    m_d->applyState(m_before, m_selBefore);
}

void SnapshotCommand::redo()
{
    m_d->applyState(m_after, m_selAfter);
}

} // namespace rv::report
