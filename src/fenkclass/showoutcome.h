#pragma once
// Shows a logic step's outcome in a window: its messages, then the focus on
// the window's child whose object name the outcome names.
#include "core/outcome.h"

#include <functional>

class QWidget;

namespace rv {

// The named child of window, with the pages of the tab widgets that hold it
// made current; null when the window has none of that name.
QWidget *focusTarget(QWidget *window, const QString &name);

// The messages, then the focus on the named child (focusTarget); in an item
// view the outcome's row becomes current, in the column current before.
void showOutcome(const Outcome &outcome, QWidget *window);
// The messages, then the window's own focusing of what the outcome names,
// for cells and timing the named child alone does not say (called only when
// the outcome names a control).
void showOutcome(const Outcome &outcome, const std::function<void(const Outcome &)> &focusOn);

} // namespace rv
