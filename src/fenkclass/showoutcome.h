#pragma once
// Shows a logic step's outcome in a window: its message, then the focus on
// the window's child whose object name the outcome names.
#include "core/outcome.h"

class QWidget;

namespace rv {

void showOutcome(const Outcome &outcome, QWidget *window);

} // namespace rv
